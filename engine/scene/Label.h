// TrueType text label: UTF-8 text (Japanese, several lines), font file and size.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"
#include "engine/scene/TextLayout.h"

namespace engine {

// The content size is right as soon as the text, font or size changes: it is
// measured with the font (the widest line by the line height times the number
// of lines), with or without a drawing backend. A text change lays the text
// out once from the font's cached glyphs; the picture of the text (white
// glyphs tinted by the label's colour and opacity) is made from the same
// layout when the label is first drawn after a change, and shared with every
// label that shows the same text, font and alignment (TextPictureCache).
// Font names are resolved against the resource root once per (resource root,
// name, pixel size); an empty name means the fallback font, and a font file
// that is missing falls back to it with one warning. Fonts are opened once
// per (file, pixel size); sizes are rounded to whole pixels and capped at 1024.
class Label : public Sprite {
public:
    static Label* create(const std::string& text, std::string_view fontName, float fontSize);
    static Label* create(const std::string& text, std::string_view fontName, float fontSize,
                         TextAlignment alignment);
    bool initWithString(const std::string& text, std::string_view fontName, float fontSize,
                        TextAlignment alignment = TextAlignment::Center);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return *_fontName; }
    virtual void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return _alignment; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

    // The font used when a label's own font file cannot be found; by default
    // the first installed of IPAGothic, fonts-japanese-gothic and Noto Sans CJK.
    static void setFallbackFont(const std::string& path);
    static const std::string& getFallbackFont();

private:
    // Resolves the font of the name and size, then lays the text out.
    void changeFont();
    void relayout();
    void rasterise();
    // The one copy of a font name that every label with that name points to:
    // names are few, so a label made does not copy its font's name.
    static const std::string& internedFontName(std::string_view name);

    std::string _text;
    const std::string* _fontName = &internedFontName({});
    float _fontSize = 12;
    TextAlignment _alignment = TextAlignment::Center;
    const fonts::Font* _font = nullptr;
    TextLayout _layout;
    bool _pictureStale = true;
};

}  // namespace engine
