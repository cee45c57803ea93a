// TrueType text label: UTF-8 text (Japanese, several lines), font file and size.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// The content size is right as soon as the text, font or size changes; the
// picture of the text is made when the label is first drawn after a change.
// A font file that is missing falls back to the configured system font.
class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         TextAlignment alignment);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        TextAlignment alignment = TextAlignment::Center);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return _alignment; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

    // The font used when a label's own font file cannot be found.
    static void setFallbackFont(const std::string& path);

private:
    void relayout();

    std::string _text;
    std::string _fontName;
    float _fontSize = 12;
    TextAlignment _alignment = TextAlignment::Center;
    bool _pictureStale = true;
};

}  // namespace engine
