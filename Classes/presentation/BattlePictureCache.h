// The pictures of one battle, each looked up once while the battle runs.
//
// A battle's pictures do not change while it runs: the bundled ones come with
// the game, and the host downloads its pictures (the writable path's
// "files/" folders) before it starts the battle. So while a battle's cache
// is open, a downloaded picture is read and decoded once (a missing one is
// remembered as missing), and a bundled picture or sprite frame is found
// once: a ball that breaks or an effect that starts reads no file and looks
// no name up in the engine's caches. Outside a battle every look-up goes to
// the disk or the engine's caches, so a newer download is picked up at the
// next read.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

class BattlePictureCache {
public:
    // Opens the cache for the object's lifetime (one per battle). Opening
    // drops what an earlier battle kept; the last one to close empties it.
    BattlePictureCache();
    ~BattlePictureCache();
    BattlePictureCache(const BattlePictureCache&) = delete;
    BattlePictureCache& operator=(const BattlePictureCache&) = delete;

    // Whether a battle's cache is open.
    static bool isOpen();
    // Whether downloads are kept: the cache is open and the writable path is
    // the one it opened with.
    static bool keepsDownloads();
    // Changes whenever the kept pictures are dropped, so that what callers
    // build from them (the pictures balls wear, effect animations) is built
    // again for the next battle.
    static unsigned generation();

    // The bundled picture `name` from the texture cache; null when it cannot
    // be read. Found pictures are kept while the cache is open.
    static engine::Texture2D* picture(std::string_view name);
    // The sprite frame `name`; null when there is none. Found frames are kept.
    static engine::SpriteFrame* spriteFrame(std::string_view name);
    // The picture at `path` decoded; null when it is missing or cannot be
    // decoded. While downloads are kept each path is read once; otherwise
    // every call reads the file into a new autoreleased texture.
    static engine::Texture2D* download(const std::string& path);
};
