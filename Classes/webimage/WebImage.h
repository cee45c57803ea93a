// An image that can also load a file with the decoder its name's extension
// selects, case-sensitively.
#pragma once

#include "engine/core/Image.h"
#include "webimage/TextArgument.h"

class WebImage : public engine::Image {
public:
    // ".jpg" or ".jpeg" at the end selects JPEG, else ".png" PNG, else ".tif"
    // or ".tiff" TIFF; any other name (".JPG" included) is decoded as PNG.
    // False when the file is missing or not of the selected format.
    bool initWithImageFile(const TextArgument& path);

    // True when the text is at least as long as the suffix and ends with it.
    static bool _endsWith(const TextArgument& text, const TextArgument& suffix);
};
