// A heads-up label: the face text in "histrical_L.ttf" over a black copy of
// the same text in the edge font, its child at z -1.
#pragma once

#include <string>

#include "engine/scene/Label.h"

class OutlinedLabel : public engine::Label {
public:
    static constexpr const char* kFaceFont = "histrical_L.ttf";
    static constexpr const char* kEdgeFont = "histrical_L_edge_B.ttf";

    static OutlinedLabel* create(const std::string& text, float fontSize);
    using engine::Label::init;
    bool init(const std::string& text, float fontSize);

    // Text, size, opacity and visibility go to the copy as well; colour does
    // not (the copy keeps its own, black unless set through edge()).
    void setString(const std::string& text) override;
    void setFontSize(float size) override;
    void setOpacity(uint8_t opacity) override;
    void setVisible(bool visible) override;

    engine::Label* edge() const { return _edge; }

private:
    engine::Label* _edge = nullptr;
};
