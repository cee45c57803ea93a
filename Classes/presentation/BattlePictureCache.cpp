/*
 * Looks up textures, sprite frames and decoded downloads and holds on to them in one store shared
 * by the whole program. Cache objects count themselves in and out of it, and the static look-ups
 * check that count and go straight to the engine or the disk while it is zero. The store's
 * references keep the pictures alive until the next drop, so a caller that needs one for longer
 * must hold its own.
 */
#include "presentation/BattlePictureCache.h"

#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/core/Image.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace {

// Names are looked up as views, without making a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class T>
using ByName = std::unordered_map<std::string, engine::RefPtr<T>, NameHash, std::equal_to<>>;

struct Store {
    int openCount = 0;
    unsigned generation = 0;
    std::string writablePath;  // the one the open cache reads downloads from
    ByName<engine::Texture2D> pictures;
    ByName<engine::SpriteFrame> frames;
    // Keyed by the file's path; null for a file that is missing or unreadable.
    ByName<engine::Texture2D> downloads;

    void drop() {
        pictures.clear();
        frames.clear();
        downloads.clear();
        // Moves on even if nothing was kept, so opening a cache and closing the last one each
        // count as a change.
        ++generation;
    }
};

Store& store() {
    static Store shared;
    return shared;
}

engine::Texture2D* readFile(const std::string& path) {
    engine::Image image;
    if (!image.initWithFile(path)) return nullptr;
    return engine::Texture2D::createWithImage(std::move(image));
}

// The kept value of `name`, else `find(name)` kept when found.
template <class T, class Find>
T* keptOrFound(ByName<T>& kept, std::string_view name, Find find) {
    if (!BattlePictureCache::isOpen()) return find(std::string(name));
    if (auto found = kept.find(name); found != kept.end()) return found->second.get();
    T* value = find(std::string(name));
    // A miss is not kept, so an unknown name is searched for again on the next call.
    if (value) kept.emplace(std::string(name), value);
    return value;
}

}  // namespace

BattlePictureCache::BattlePictureCache() {
    Store& shared = store();
    // Drops even while an older cache is open. If that one closes later, the count goes from 2 to
    // 1 and the new battle's pictures stay.
    shared.drop();
    shared.writablePath = engine::FileUtils::shared().getWritablePath();
    ++shared.openCount;
}

BattlePictureCache::~BattlePictureCache() {
    Store& shared = store();
    if (--shared.openCount == 0) shared.drop();
}

bool BattlePictureCache::isOpen() { return store().openCount > 0; }

bool BattlePictureCache::keepsDownloads() {
    return isOpen() && store().writablePath == engine::FileUtils::shared().getWritablePath();
}

unsigned BattlePictureCache::generation() { return store().generation; }

engine::Texture2D* BattlePictureCache::picture(std::string_view name) {
    return keptOrFound(store().pictures, name,
                       [](const std::string& file) { return engine::TextureCache::shared().addImage(file); });
}

engine::SpriteFrame* BattlePictureCache::spriteFrame(std::string_view name) {
    return keptOrFound(store().frames, name, [](const std::string& frame) {
        return engine::SpriteFrameCache::shared().spriteFrameByName(frame);
    });
}

engine::Texture2D* BattlePictureCache::download(const std::string& path) {
    if (!keepsDownloads()) return readFile(path);
    auto [entry, added] = store().downloads.try_emplace(path);
    // A new entry starts as null and stays so when the read fails; the next call finds it and
    // returns null without touching the disk.
    if (added) entry->second = readFile(path);
    return entry->second.get();
}
