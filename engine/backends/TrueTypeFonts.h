// TrueType fonts for labels: opened once per (file, pixel size), measured and
// drawn line by line. Works without any drawing backend.
#pragma once

#include <string>

namespace engine {

class Image;

namespace fonts {

struct Font;

// The font at `path` rendered at `pixelSize` pixels per em, opened on first
// use and kept for the process; null when the file cannot be opened.
const Font* open(const std::string& path, int pixelSize);

// Distance in pixels from one line's top to the next.
int lineHeight(const Font& font);
// Width in pixels of one line of UTF-8 text.
int lineWidth(const Font& font, const std::string& utf8);
// Draws one line of UTF-8 text in white, its top left at (x, y) (y from the
// top), into `into`; glyph coverage becomes alpha, clipped to the picture.
void drawLine(const Font& font, const std::string& utf8, Image& into, int x, int y);

}  // namespace fonts
}  // namespace engine
