#include "host/MasterDataLookup.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace host {

engine::Dictionary* findFirstRecord(const engine::Array* table, const char* key, int value) {
    if (!table) return nullptr;
    for (engine::Ref* object : *table) {
        auto* record = dynamic_cast<engine::Dictionary*>(object);
        if (!record) continue;
        const engine::String* text = record->stringForKey(key);
        if (text && text->intValue() == value) return record;
    }
    return nullptr;
}

engine::Dictionary* firstRecord(const engine::Array* table) {
    return table ? table->at<engine::Dictionary>(0) : nullptr;
}

}  // namespace host
