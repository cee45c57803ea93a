// The per-frame pass over the reload list, against a party of known slots.
#include <set>

#include "HostTest.h"
#include "host/CharaPictureReload.h"
#include "host/GameData.h"

namespace host_test {
namespace {

// Drives host::reloadCharaPictures through two callbacks: one says whether the party exists, the
// other tries to reload a slot. Tests queue numbers through nativeAddReloadCharaNumber, then
// compare the slots returned by pass() with the entries left in list().
class CharaPictureReloadTest : public HostTest {
protected:
    // One frame's pass; returns the slots reloaded in it.
    std::vector<int> pass() {
        std::vector<int> reloaded;
        host::reloadCharaPictures({
            [this] { return partyBuilt; },
            [this, &reloaded](int slot) {
                // False means that no such slot exists, which leaves the entry on the list; true
                // lets the pass remove it.
                if (!partySlots.count(slot)) return false;
                reloaded.push_back(slot);
                return true;
            },
        });
        return reloaded;
    }
    std::vector<std::string> list() const { return textsOf(GameData::sharedGameData()->reloadCharaNumbers); }

    bool partyBuilt = true;
    std::set<int> partySlots = {0, 1, 2};
};

TEST_F(CharaPictureReloadTest, NoListDoesNothing) {
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(GameData::sharedGameData()->reloadCharaNumbers, nullptr);
}

TEST_F(CharaPictureReloadTest, AnUnknownSlotStaysAndIsRetriedEveryFrame) {
    nativeAddReloadCharaNumber("5");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(pass().empty());
        EXPECT_EQ(list(), std::vector<std::string>{"5"});
    }
    // Once slot 5 exists, the entry that waited through three frames is reloaded and leaves the
    // list.
    partySlots.insert(5);
    EXPECT_EQ(pass(), std::vector<int>{5});
    EXPECT_TRUE(list().empty());
}

// "-1" is removed without reaching the reload callback's success path, while "7", which is not
// among slots 0 to 2, has to stay.
TEST_F(CharaPictureReloadTest, MinusOneIsDroppedWithoutAReload) {
    nativeAddReloadCharaNumber("-1");
    nativeAddReloadCharaNumber("7");
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(list(), std::vector<std::string>{"7"});
}

TEST_F(CharaPictureReloadTest, TwoMatchesInARowTakeTwoFrames) {
    nativeAddReloadCharaNumber("1");
    nativeAddReloadCharaNumber("2");
    nativeAddReloadCharaNumber("0");
    // The removal of "1" slides "2" into the place already looked at; "0" is reached.
    EXPECT_EQ(pass(), (std::vector<int>{1, 0}));
    EXPECT_EQ(list(), std::vector<std::string>{"2"});
    // The next pass starts again at the front, so the "2" skipped in the previous frame is now
    // found.
    EXPECT_EQ(pass(), std::vector<int>{2});
    EXPECT_TRUE(list().empty());
}

TEST_F(CharaPictureReloadTest, NothingHappensUntilThePartyExists) {
    nativeAddReloadCharaNumber("-1");
    nativeAddReloadCharaNumber("0");
    partyBuilt = false;
    // The party check comes before any list work: without a party even "-1" stays in place.
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(list(), (std::vector<std::string>{"-1", "0"}));
    partyBuilt = true;
    EXPECT_TRUE(pass().empty()) << "dropping \"-1\" slides \"0\" to a place already passed";
    EXPECT_EQ(pass(), std::vector<int>{0});
}

// Text with no leading number converts to 0, and slot 0 is in the party, so "member" reloads that
// slot instead of being dropped or kept.
TEST_F(CharaPictureReloadTest, TextThatIsNotANumberNamesSlotZero) {
    nativeAddReloadCharaNumber("member");
    EXPECT_EQ(pass(), std::vector<int>{0});
}

}  // namespace
}  // namespace host_test
