// The action manager the game installs: adds pausing and resuming the
// animations of one tagged node.
#pragma once

#include "engine/actions/ActionManager.h"

class CustomActionManager : public engine::ActionManager {
public:
    static CustomActionManager* create();

    // Pauses every action of the first animated target, in the manager's own
    // order, whose tag is `tag`; other targets with that tag are not touched.
    virtual void pauseActionByTag(int tag);
    // Resumes the actions of that same first target.
    virtual void resumeActionByTag(int tag);

private:
    engine::Node* firstTargetWithTag(int tag) const;
};
