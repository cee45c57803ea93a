/*
 * Turns a label's text into a picture that the sprite code draws. Setters store the new value; a
 * change of font resolves it again, and a change of font or text lays the text out at once, so the
 * content size is current before any drawing. Pixels wait for draw, which rasterises only when the
 * picture is stale and shares results through TextPictureCache. Resolved fonts and interned names
 * are kept in tables shared by all labels.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/backends/TrueTypeFonts.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/TextPictureCache.h"

namespace engine {

namespace {

// Glyphs beyond this size are drawn at it: larger ones only cost memory.
constexpr int kMaxFontPixels = 1024;
// A text picture larger than this on either side is not drawn.
constexpr int kMaxPictureSide = 16384;

// The candidates are probed once, on first use, and the first that exists wins; with none, the
// path is empty. The reference is writable so that setFallbackFont can replace the path.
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

// The font each (resource root, font name, pixel size) resolved to, so that
// a name is looked for on disk once; null when not even the fallback opens.
// Looked up without copying the names.
using FontKey = std::tuple<std::string, std::string, int>;
using FontKeyView = std::tuple<std::string_view, std::string_view, int>;
// Both key types are compared as views, so a lookup builds no strings while the map still owns its
// keys.
struct FontKeyLess {
    using is_transparent = void;
    static FontKeyView view(const FontKey& key) { return {std::get<0>(key), std::get<1>(key), std::get<2>(key)}; }
    static FontKeyView view(const FontKeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return view(a) < view(b);
    }
};
using ResolvedFonts = std::map<FontKey, const fonts::Font*, FontKeyLess>;
ResolvedFonts& resolvedFonts() {
    static auto* resolved = new ResolvedFonts();
    return *resolved;
}

int pixelSizeFor(float fontSize) {
    // Written as a negation so that NaN also gives 0. Otherwise the size is capped and then
    // rounded: 12.5 gives 13, 3000 gives 1024, and 0.4 gives 0, which resolveFont treats as no
    // font.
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
const fonts::Font* lookUpFont(const std::string& fontName, int pixelSize) {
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

const fonts::Font* resolveFont(const std::string& fontName, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    const std::string& root = FileUtils::shared().getResourceRoot();
    ResolvedFonts& resolved = resolvedFonts();
    auto found = resolved.find(FontKeyView(root, fontName, pixelSize));
    // The stored font may be null, and that counts as an answer: a font that failed to open is not
    // tried again until the table is cleared.
    if (found != resolved.end()) return found->second;
    const fonts::Font* font = lookUpFont(fontName, pixelSize);
    // The resource root is part of the key because the same name can lead to another file under
    // another root.
    resolved.emplace(FontKey(root, fontName, pixelSize), font);
    return font;
}

}  // namespace

void Label::setFallbackFont(const std::string& path) {
    fallbackFontSetting() = path;
    // Entries may hold the old fallback, or null because it failed, so all are resolved afresh.
    // Labels that already exist keep their font until a different name or size is set.
    resolvedFonts().clear();
}

const std::string& Label::getFallbackFont() { return fallbackFontSetting(); }

const std::string& Label::internedFontName(std::string_view name) {
    // Never destroyed: labels released during static destruction still point here.
    static auto* names = new std::set<std::string, std::less<>>();
    auto found = names->find(name);
    // Set elements never move, so the addresses labels keep stay valid as more names are added.
    if (found == names->end()) found = names->emplace(name).first;
    return *found;
}

Label* Label::create(const std::string& text, std::string_view fontName, float fontSize) {
    return create(text, fontName, fontSize, TextAlignment::Center);
}

Label* Label::create(const std::string& text, std::string_view fontName, float fontSize,
                     TextAlignment alignment) {
    auto* label = new Label();
    label->initWithString(text, fontName, fontSize, alignment);
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, std::string_view fontName, float fontSize,
                           TextAlignment alignment) {
    _text = text;
    _fontName = &internedFontName(fontName);
    _fontSize = fontSize;
    _alignment = alignment;
    // Comes last because it reads the name, size and text set above.
    changeFont();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontName(std::string_view fontName) {
    if (fontName == *_fontName) return;
    _fontName = &internedFontName(fontName);
    changeFont();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    changeFont();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    // Alignment is not an input to the layout, so the content size stands and only the picture is
    // redone.
    _pictureStale = true;
}

void Label::changeFont() {
    _font = resolveFont(*_fontName, pixelSizeFor(_fontSize));
    relayout();
}

void Label::relayout() {
    _layout.layOut(_font, _text);
    setContentSize(Size(float(_layout.width()), float(_layout.height())));
    // Several changes between two draws each lay out the text but cost a single rasterising.
    _pictureStale = true;
}

void Label::rasterise() {
    // Cleared before the early returns, so empty or oversized text is not attempted again at each
    // draw. Dropping the texture and rectangle here also keeps the previous text's picture from
    // lingering in those cases.
    _pictureStale = false;
    _texture.reset();
    _rect = Rect();
    int width = _layout.width(), height = _layout.height();
    if (width <= 0 || height <= 0) return;
    // A side of exactly 16384 is still drawn; 16385 is not.
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        logWarningOnce("a label's text is too large to draw (" + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels)");
        return;
    }
    TextPictureCache& pictures = TextPictureCache::shared();
    // The font pointer stands for both face and pixel size, so labels with equal text, font and
    // alignment share one texture.
    Texture2D* picture = pictures.find(_font, _alignment, _text);
    if (!picture) {
        picture = Texture2D::createWithImage(_layout.picture(_alignment));
        pictures.add(_font, _alignment, _text, picture);
    }
    _texture = picture;
    _rect = Rect(0, 0, float(width), float(height));
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (_pictureStale) rasterise();
    Sprite::draw(queue, nodeToWorld);
}

}  // namespace engine
