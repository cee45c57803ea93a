// Every action of the engine's catalogue.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animation.h"
