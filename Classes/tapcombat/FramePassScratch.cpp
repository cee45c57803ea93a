/*
 * Defines the constructor and destructor where BallSprite and TapSprite are complete, since the
 * header only forward-declares them.
 */
#include "tapcombat/FramePassScratch.h"

#include "tapcombat/BallSprite.h"
#include "tapcombat/TapSprite.h"

FramePassScratch::FramePassScratch() = default;

FramePassScratch::~FramePassScratch() = default;
