// The skill modifier store's reset at set-up with the displays that show it
// (every damage cut line loses each column's hold, the shields go), and the
// shield lane display that shows the store's shield flags.
#include "combat/CharaSprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"

void QuestBattle::initSkillValue() {
    skillStore.reset();
    ballLauncher.clearBallElementChanges();
    for (int row = 0; row < skill_store::kRows; ++row)
        for (int column = 0; column < skill_store::kColumns; ++column) setDamageCutEffect(row, true);
    setShieldEnable();
    if (partyMembers)
        for (engine::Ref* member : *partyMembers) static_cast<CharaSprite*>(member)->resetSkillChargeXi();
}

void QuestBattle::setShieldEnable() {
    if (!shields) return;
    bool anyShield = false;
    for (auto& lane : shields->laneFlags)
        for (bool& flag : lane) flag = false;
    for (int row = 0; row < skill_store::kRows; ++row)
        for (const auto& lanes : skillStore.shieldFlags[static_cast<size_t>(row)])
            for (int lane = 0; lane < skill_store::kShieldLanes; ++lane)
                if (lanes[static_cast<size_t>(lane)]) {
                    shields->laneFlags[lane][row] = true;
                    anyShield = true;
                }
    shields->setVisible(anyShield);
}
