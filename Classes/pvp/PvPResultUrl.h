// The fixed result URL that the player-versus-player battle hands the host on
// close. It is a platform setting (nativeSetPvPResultUrl), kept until it is
// set again; "[domain]" stays literal for the host to replace, as in the
// quest battle's result URLs.
#pragma once

#include <string>

namespace pvp {

inline constexpr const char* kDefaultResultUrl = "[domain]/pvp/battleResult";

const std::string& resultUrl();
// False, keeping the URL, when `url` is empty.
bool setResultUrl(const std::string& url);

}  // namespace pvp
