// The party attack's hand-over to the character cut-in. Until the skill
// confirmation and its cut-in are built the cut-in shows nothing and ends at
// once.
#include "quest/QuestBattle.h"

void QuestBattle::setCutIn(const std::vector<std::string>&, bool, std::function<void()> onEnd) {
    if (onEnd) onEnd();
}
