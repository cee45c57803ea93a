// Pictures by file name or key, each decoded at most once: PNG and JPEG
// files when first drawn (Texture2D), others when added.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a picture file (resolved against the resource root);
    // null, with one warning, when it cannot be read.
    Texture2D* addImage(const std::string& file);
    // Stores a decoded picture under `key` (replacing an older one).
    Texture2D* addImage(const Image& image, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t count() const { return _textures.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    // Looked up by key as given, without making a string of it.
    Texture2D* find(std::string_view key) const;
    // The texture stored under the resource path of `file` (as
    // FileUtils::fullPathForFilename resolves it), the path made in a kept
    // buffer: sprites and the screen's readers ask for pictures by name every frame.
    Texture2D* findResolved(const std::string& file) const;

    std::unordered_map<std::string, RefPtr<Texture2D>, KeyHash, std::equal_to<>> _textures;
    mutable std::string _lookupPath;
};

}  // namespace engine
