/*
 * Stores textures under a resolved file path or a caller's key, so a file is not decoded again
 * while its entry remains. The map owns the textures and callers receive borrowed pointers.
 */
#include "engine/core/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (Texture2D* cached = textureForKey(path)) return cached;
    Image image;
    // A failure leaves no entry behind, so a later call for the same file tries to read it again.
    if (file.empty() || !image.initWithFile(path)) {
        logWarningOnce("picture \"" + file + "\" cannot be read (looked for " + path + ")");
        return nullptr;
    }
    auto* texture = new Texture2D(std::move(image));
    _textures[path] = texture;
    // The map has taken its own reference by now; releasing the one from new any earlier would
    // destroy the texture.
    texture->release();
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto* texture = new Texture2D(image);
    _textures[key] = texture;
    texture->release();
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    // The key is tried as given first, then as a file name, because addImage(file) stores the
    // resolved path.
    if (found == _textures.end()) found = _textures.find(FileUtils::shared().fullPathForFilename(key));
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // One texture may be stored under several keys, and all of those entries go.
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) == 0) _textures.erase(FileUtils::shared().fullPathForFilename(key));
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
