// Paying for a continue with the continue currency (G memory).
#include <string>

#include "engine/base/Dictionary.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/QuestBattle.h"
#include "quest/ResultQueryEncoding.h"

using host::hasKey;
using host::textOr;

namespace {

// Host text of the stage record, percent-encoded for the query.
std::string encodedText(const engine::Dictionary* record, const char* key, const char* fallback) {
    return percentEncodeQueryValue(textOr(record, key, fallback));
}

}  // namespace

// Lowers the local balance by the same i_Consume_Gmemory that the query reports as g_memory, so
// the host is told exactly the amount taken here.
void QuestBattle::useGmemory() {
    const std::string query = useGmemoryParam();
    i_Gmemory -= i_Consume_Gmemory;
    host::send(host::command::kUseGmemory, query);
}

std::string QuestBattle::useGmemoryParam() const {
    const engine::Dictionary* stageRecord = host::firstRecord(stages.get());
    std::string query;
    // The two numbers go together: a record with only one of them sends -1 for both. With world_no
    // 3, stage_no 12, no area_category and a cost of 5 the query is
    // "world_no=3&stage_no=12&area_category=-1&g_memory=5".
    if (hasKey(stageRecord, "world_no") && hasKey(stageRecord, "stage_no"))
        query = "world_no=" + encodedText(stageRecord, "world_no", "") +
                "&stage_no=" + encodedText(stageRecord, "stage_no", "");
    else
        query = "world_no=-1&stage_no=-1";
    query += "&area_category=" + encodedText(stageRecord, "area_category", "-1");
    query += "&g_memory=" + std::to_string(i_Consume_Gmemory);
    return query;
}
