/*
 * Keeps one map from resolved paths and caller-chosen keys to textures, and holds a reference to
 * each entry. Adding a file looks for its resolved path first and creates a texture only on a
 * miss. Lookup and removal by key try the key as given, then the path it resolves to.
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

Texture2D* TextureCache::find(std::string_view key) const {
    auto found = _textures.find(key);
    return found == _textures.end() ? nullptr : found->second.get();
}

Texture2D* TextureCache::findResolved(const std::string& file) const {
    return find(FileUtils::shared().fullPathForFilename(file, _lookupPath));
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = findResolved(file)) return cached;
    std::string path = FileUtils::shared().fullPathForFilename(file);
    Texture2D* texture = nullptr;
    // PNG and JPEG pictures are decoded when first drawn; others now.
    int width = 0, height = 0;
    Image image;
    // Reading the size is enough to defer decoding; when it fails, the full decode below gets its
    // turn.
    if (!file.empty() && Image::readFileSize(path, width, height)) {
        texture = new Texture2D(path, width, height);
    } else if (!file.empty() && image.initWithFile(path)) {
        texture = new Texture2D(std::move(image));
    } else {
        logWarningOnce("picture \"" + file + "\" cannot be read (looked for " + path + ")");
        return nullptr;
    }
    // The map must take its reference before the release below drops the creator's, or the texture
    // would be destroyed here. The returned pointer is not retained for the caller.
    _textures[path] = texture;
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
    if (Texture2D* texture = find(key)) return texture;
    return findResolved(key);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // A texture may be stored under several keys, so the whole map is searched.
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // At most one entry goes: the resolved path is tried only when the literal key matched
    // nothing.
    if (_textures.erase(key) == 0) _textures.erase(FileUtils::shared().fullPathForFilename(key));
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
