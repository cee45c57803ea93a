// Pictures by file name or key, decoded once.
#pragma once

#include <map>
#include <string>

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
    std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
