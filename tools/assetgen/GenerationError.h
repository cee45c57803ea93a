// A file of the pack that cannot be made: the message names the file and why.
#pragma once

#include <stdexcept>

namespace assetgen {

class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace assetgen
