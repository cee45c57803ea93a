// Pictures of label texts, shared by every label that shows the same text in
// the same font and alignment.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/TextLayout.h"

namespace engine {

// A text that comes back (the digits of a timer) reuses its texture instead
// of making a new one. The least recently used pictures are let go once the
// pictures held pass a budget of bytes; labels keep the ones they show.
class TextPictureCache {
public:
    static TextPictureCache& shared();

    // The picture of `text`, or null when there is none yet.
    Texture2D* find(const fonts::Font* font, TextAlignment alignment, std::string_view text);
    void add(const fonts::Font* font, TextAlignment alignment, std::string_view text, Texture2D* picture);
    void clear();
    size_t count() const { return _uses.size(); }

    static constexpr size_t kByteBudget = size_t(8) << 20;

private:
    struct Key {
        const fonts::Font* font;
        TextAlignment alignment;
        std::string_view text;
        auto operator<=>(const Key&) const = default;
    };
    struct Picture {
        std::string text;
        Key key() const { return {font, alignment, text}; }
        const fonts::Font* font;
        TextAlignment alignment;
        RefPtr<Texture2D> texture;
    };
    // The entries come from the object pool: a timer's label brings a new text many times a minute.
    using Uses = std::list<Picture, object_pool::Allocator<Picture>>;
    using Index =
        std::map<Key, Uses::iterator, std::less<Key>, object_pool::Allocator<std::pair<const Key, Uses::iterator>>>;

    static size_t bytesOf(const Texture2D& texture);
    void forget(Uses::iterator picture);

    // Most recently used first; the index's keys view the texts kept here.
    Uses _uses;
    Index _index;
    size_t _bytes = 0;
};

}  // namespace engine
