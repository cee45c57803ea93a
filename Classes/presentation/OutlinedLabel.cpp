/*
 * Builds one label as the face and a second as a child drawn behind it, then repeats later changes
 * of text, size, opacity or visibility on both so that the pair stays matched.
 */
#include "presentation/OutlinedLabel.h"

#include "engine/core/Texture2D.h"

namespace {
constexpr int kEdgeZ = -1;
// The small y anchor moves the copy down by 5% of its own height.
const engine::Vec2 kEdgeAnchor(0, 0.05f);
}  // namespace

OutlinedLabel* OutlinedLabel::create(const std::string& text, float fontSize) {
    return engine::createWithInit<OutlinedLabel>(text, fontSize);
}

bool OutlinedLabel::init(const std::string& text, float fontSize) {
    if (!initWithString(text, kFaceFont, fontSize)) return false;
    _edge = engine::Label::create(text, kEdgeFont, fontSize);
    _edge->setAnchorPoint(kEdgeAnchor);
    _edge->setColor(engine::Color3B::black());
    addChild(_edge, kEdgeZ);
    return true;
}

void OutlinedLabel::setString(const std::string& text) {
    engine::Label::setString(text);
    // The copy is null until init has created it, so an earlier call changes the face alone.
    if (_edge) _edge->setString(text);
}

void OutlinedLabel::setFontSize(float size) {
    engine::Label::setFontSize(size);
    if (_edge) _edge->setFontSize(size);
}

void OutlinedLabel::setOpacity(uint8_t opacity) {
    engine::Label::setOpacity(opacity);
    if (_edge) _edge->setOpacity(opacity);
}

void OutlinedLabel::setVisible(bool visible) {
    engine::Label::setVisible(visible);
    if (_edge) _edge->setVisible(visible);
}
