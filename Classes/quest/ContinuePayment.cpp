// Paying for a continue with the continue currency (G memory).
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/QuestBattle.h"

using host::textOr;

// Builds the request text, lowers the local balance by the price, then sends the request to the
// host.
void QuestBattle::useGmemory() {
    const std::string query = useGmemoryParam();
    i_Gmemory -= i_Consume_Gmemory;
    host::send(host::command::kUseGmemory, query);
}

std::string QuestBattle::useGmemoryParam() const {
    const engine::Dictionary* stageRecord = host::firstRecord(stages.get());
    std::string query;
    // World and stage go together: if either is absent, both are sent as -1. With world 3, stage
    // 7, category 1 and price 5 the text is world_no=3&stage_no=7&area_category=1&g_memory=5.
    if (stageRecord && stageRecord->stringForKey("world_no") && stageRecord->stringForKey("stage_no"))
        query = "world_no=" + textOr(stageRecord, "world_no", "") + "&stage_no=" + textOr(stageRecord, "stage_no", "");
    else
        query = "world_no=-1&stage_no=-1";
    query += "&area_category=" + textOr(stageRecord, "area_category", "-1");
    query += "&g_memory=" + std::to_string(i_Consume_Gmemory);
    return query;
}
