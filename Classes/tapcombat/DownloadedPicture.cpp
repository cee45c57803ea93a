/*
 * Joins the writable directory, folders and name into a path, decodes the file there and moves the
 * image into a new texture.
 */
#include "tapcombat/DownloadedPicture.h"

#include "engine/base/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"

engine::Texture2D* readDownloadedPicture(const std::string& folder, const std::string& name) {
    std::string path = engine::FileUtils::shared().getWritablePath() + kDownloadFolder + folder + name;
    engine::Image image;
    if (!image.initWithFile(path)) return nullptr;
    return engine::Texture2D::createWithImage(std::move(image));
}
