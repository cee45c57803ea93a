/*
 * Joins the path parts as they stand, so folder must end in a slash, and leaves reading to
 * BattlePictureCache.
 */
#include "tapcombat/DownloadedPicture.h"

#include "engine/base/FileUtils.h"
#include "presentation/BattlePictureCache.h"

engine::Texture2D* readDownloadedPicture(const std::string& folder, const std::string& name) {
    return BattlePictureCache::download(engine::FileUtils::shared().getWritablePath() + kDownloadFolder + folder + name);
}
