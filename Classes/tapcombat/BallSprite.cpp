/*
 * Creates balls and answers the static look-ups for element colours and picture files. The three
 * colour getters each read one column of a shared table through coloursOf, so they agree on which
 * elements count as having no colour. getBallFileName builds the name that getFileTexture then
 * looks up among the downloaded enemy pictures.
 */
#include "tapcombat/BallSprite.h"

#include "combat/EnemyStates.h"
#include "engine/base/FormattedText.h"
#include "engine/core/Texture2D.h"
#include "tapcombat/DownloadedPicture.h"
#include "tapcombat/Element_Number.h"

namespace {

struct ElementColours {
    engine::Color3B ball;
    engine::Color3B edge;
    engine::Color3B effect;
};

// Row 0 (no element) and the five elements; 6 and every other value use row 0.
constexpr ElementColours kElementColours[] = {
    {{255, 255, 255}, {63, 63, 63}, {255, 255, 255}},  // none
    {{255, 127, 127}, {63, 31, 31}, {255, 77, 77}},
    {{0, 168, 255}, {0, 42, 63}, {95, 196, 250}},
    {{255, 150, 80}, {63, 37, 20}, {254, 171, 5}},
    {{255, 120, 255}, {63, 30, 63}, {254, 166, 204}},
    {{55, 255, 55}, {13, 63, 13}, {127, 255, 180}},
};

// The range test guards the array access, so the table rows must stay in element order.
const ElementColours& coloursOf(int element) {
    bool hasColour = element >= Element_First && element <= Element_Last;
    return kElementColours[hasColour ? element : Element_None];
}

}  // namespace

BallSprite* BallSprite::create() { return engine::createWithInit<BallSprite>(); }

// Out of line: the retained target needs the complete enemy class.
BallSprite::BallSprite() = default;
BallSprite::~BallSprite() = default;

engine::Color3B BallSprite::getElementColor(int element) { return coloursOf(element).ball; }

engine::Color3B BallSprite::getElementColor_Edge(int element) { return coloursOf(element).edge; }

engine::Color3B BallSprite::getElementColor2(int element) { return coloursOf(element).effect; }

// Type 3, element 2, number 17 gives "302017.png". The widths are minimums: a number above 999
// makes the name longer instead of being cut.
std::string BallSprite::getBallFileName(int type, int element, int number) {
    return engine::formattedText("%01d%02d%03d.png", type, element, number);
}

engine::Texture2D* BallSprite::getFileTexture(const std::string& name) {
    return readDownloadedPicture(kEnemyPictureFolder, name);
}
