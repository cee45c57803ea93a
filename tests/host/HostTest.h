// Fixture for the host bridge: a fresh director and host data reset by nativeEnd.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "host/EntryPoints.h"
#include "support/EngineFixture.h"

namespace host_test {

class HostTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        nativeEnd();
        engine::MessageBox::clearRecorded();
    }
    void TearDown() override {
        nativeEnd();
        EngineTest::TearDown();
    }
};

// The text under `key` of a record, or "<absent>".
inline std::string textOf(const engine::Dictionary* record, const std::string& key) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    return text ? text->getText() : "<absent>";
}

inline engine::Dictionary* recordAt(const engine::Array* table, size_t i) {
    return table ? table->at<engine::Dictionary>(i) : nullptr;
}

// The texts of an array of string objects.
inline std::vector<std::string> textsOf(const engine::Array* array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    for (engine::Ref* object : *array) {
        auto* text = dynamic_cast<engine::String*>(object);
        texts.push_back(text ? text->getText() : "<not text>");
    }
    return texts;
}

}  // namespace host_test
