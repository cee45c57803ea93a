/*
 * Turns a string into a texture that the Sprite base draws. Changing the text, font or size
 * measures the new text at once through relayout(), but only marks the picture stale; draw() then
 * rebuilds it once, however many changes came before. Both relayout() and rasterise() go through
 * pixelSizeFor(), resolveFont() and layOut(), so measuring and drawing split and size the text by
 * the same steps. The fallback font path is one setting shared by all labels.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backends/TrueTypeFonts.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"

namespace engine {

namespace {

// Glyphs beyond this size are drawn at it: larger ones only cost memory.
constexpr int kMaxFontPixels = 1024;
// A text picture larger than this on either side is not drawn.
constexpr int kMaxPictureSide = 16384;

// The candidates are probed once, on the first call from anywhere, and the result stays empty if
// none exists. The reference returned is to the stored string itself, so setFallbackFont()
// replaces the path by assigning to it.
std::string& fallbackFontSetting() {
    static std::string path = [] {
        for (const char* candidate : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf"})
            if (FileUtils::shared().isFileExist(candidate)) return std::string(candidate);
        return std::string();
    }();
    return path;
}

// The negated test also turns NaN into 0, which resolveFont() takes as no font. Capping before
// rounding keeps huge sizes within int: 12.5 gives 13, 5000 gives 1024, and 0.4 rounds to 0, so
// such a label shows nothing.
int pixelSizeFor(float fontSize) {
    if (!(fontSize > 0)) return 0;
    return static_cast<int>(std::lround(std::min(fontSize, float(kMaxFontPixels))));
}

const fonts::Font* fallbackFont(int pixelSize) {
    const std::string& fallback = fallbackFontSetting();
    const fonts::Font* font = fonts::open(fallback, pixelSize);
    if (!font) logWarningOnce("the fallback font \"" + fallback + "\" cannot be opened; labels show no text");
    return font;
}

// The label's own font, or the fallback (one warning per missing font).
const fonts::Font* resolveFont(const std::string& fontName, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    if (fontName.empty()) return fallbackFont(pixelSize);
    std::string path = FileUtils::shared().fullPathForFilename(fontName);
    if (FileUtils::shared().isFileExist(path)) {
        if (const fonts::Font* font = fonts::open(path, pixelSize)) return font;
        logWarningOnce("font file " + path + " cannot be opened; using " + fallbackFontSetting());
    } else {
        logWarningOnce("font \"" + fontName + "\" not found (looked for " + path + "); using " +
                       fallbackFontSetting());
    }
    return fallbackFont(pixelSize);
}

// Blank lines are kept, so they take up height: "a\n\nb" gives three lines and "a\n" gives two,
// the last one empty.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int lineHeight = 0;
    int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

TextLayout layOut(const fonts::Font* font, const std::string& text) {
    TextLayout layout;
    // With no font or no text the layout stays all zero, which gives the label an empty content
    // size and makes rasterise() stop before it touches the null font.
    if (!font || text.empty()) return layout;
    layout.lines = splitLines(text);
    layout.lineHeight = fonts::lineHeight(*font);
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(fonts::lineWidth(*font, line));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    return layout;
}

}  // namespace

void Label::setFallbackFont(const std::string& path) { fallbackFontSetting() = path; }

const std::string& Label::getFallbackFont() { return fallbackFontSetting(); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, TextAlignment::Center);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     TextAlignment alignment) {
    auto* label = new Label();
    label->initWithString(text, fontName, fontSize, alignment);
    // Gives up the creator's reference, so a label has to be added to a parent or retained to be
    // kept.
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           TextAlignment alignment) {
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _alignment = alignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == _fontName) return;
    _fontName = fontName;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    // Alignment only shifts lines inside the widest one, so the measured size still holds and a
    // redraw is enough.
    _pictureStale = true;
}

void Label::relayout() {
    int pixelSize = pixelSizeFor(_fontSize);
    TextLayout layout = layOut(resolveFont(_fontName, pixelSize), _text);
    setContentSize(Size(float(layout.width), float(layout.height())));
    _pictureStale = true;
}

void Label::rasterise() {
    // Cleared first so that the early returns below count as done: a label that is empty or too
    // large is not laid out again on each draw.
    _pictureStale = false;
    int pixelSize = pixelSizeFor(_fontSize);
    const fonts::Font* font = resolveFont(_fontName, pixelSize);
    TextLayout layout = layOut(font, _text);
    // The old picture goes before the size checks, so a label that ends up with nothing to draw
    // does not keep its former text.
    _texture.reset();
    _rect = Rect();
    if (layout.width <= 0 || layout.height() <= 0) return;
    if (layout.width > kMaxPictureSide || layout.height() > kMaxPictureSide) {
        logWarningOnce("a label's text is too large to draw (" + std::to_string(layout.width) + "x" +
                       std::to_string(layout.height()) + " pixels)");
        return;
    }
    Image picture;
    picture.width = layout.width;
    picture.height = layout.height();
    // White with coverage as alpha: the label's colour and opacity tint it.
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height * 4, 255);
    for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // Free space beside this line: with a widest line of 100 and this one 60, slack is 40, so
        // x is 0 for left, 40 for right and 20 for centre.
        int slack = layout.width - layout.widths[i];
        int x = _alignment == TextAlignment::Left ? 0 : _alignment == TextAlignment::Right ? slack : slack / 2;
        fonts::drawLine(*font, layout.lines[i], picture, x, static_cast<int>(i) * layout.lineHeight);
    }
    _texture = Texture2D::createWithImage(std::move(picture));
    _rect = Rect(0, 0, float(layout.width), float(layout.height()));
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (_pictureStale) rasterise();
    Sprite::draw(queue, nodeToWorld);
}

}  // namespace engine
