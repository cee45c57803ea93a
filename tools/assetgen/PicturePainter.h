// A whole placeholder picture: its shape, with its name written on it when
// the name fits.
#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/LabelFont.h"
#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

Canvas paintPicture(const std::string& name, const PictureLook& look, const LabelFont& font);

}  // namespace assetgen
