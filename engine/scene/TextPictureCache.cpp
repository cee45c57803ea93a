/*
 * Keeps label pictures in a list ordered by last use, with a map that finds them by font,
 * alignment and text. find moves a hit to the front; add puts new pictures there and drops old
 * ones from the back, with _bytes tracking the total.
 */
#include "engine/scene/TextPictureCache.h"

#include <iterator>

namespace engine {

TextPictureCache& TextPictureCache::shared() {
    // Never destroyed: labels released during static destruction still reach it.
    static auto* cache = new TextPictureCache();
    return *cache;
}

size_t TextPictureCache::bytesOf(const Texture2D& texture) {
    return static_cast<size_t>(texture.getPixelsWide()) * static_cast<size_t>(texture.getPixelsHigh()) * 4;
}

Texture2D* TextPictureCache::find(const fonts::Font* font, TextAlignment alignment, std::string_view text) {
    auto found = _index.find(Key{font, alignment, text});
    if (found == _index.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the index stays valid.
    _uses.splice(_uses.begin(), _uses, found->second);
    return found->second->texture.get();
}

void TextPictureCache::add(const fonts::Font* font, TextAlignment alignment, std::string_view text,
                           Texture2D* picture) {
    if (!picture) return;
    auto found = _index.find(Key{font, alignment, text});
    if (found != _index.end()) forget(found->second);
    _uses.push_front(Picture{std::string(text), font, alignment, RefPtr<Texture2D>(picture)});
    // The key must view the text stored in the list, not the caller's, which may not outlive this
    // call.
    _index.emplace(_uses.front().key(), _uses.begin());
    _bytes += bytesOf(*picture);
    while (_bytes > kByteBudget && _uses.size() > 1) forget(std::prev(_uses.end()));
}

void TextPictureCache::forget(Uses::iterator picture) {
    _bytes -= bytesOf(*picture->texture);
    // The index entry goes first because its key views text owned by the list node.
    _index.erase(picture->key());
    _uses.erase(picture);
}

void TextPictureCache::clear() {
    _index.clear();
    _uses.clear();
    _bytes = 0;
}

}  // namespace engine
