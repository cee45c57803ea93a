// Host texts written into the result URL's query.
#pragma once

#include <string>
#include <string_view>

// `text` percent-encoded for use as one query value: the unreserved bytes
// A-Z, a-z, 0-9, '-', '.', '_' and '~' stay as they are; every other byte
// ('&', '=', '#', '+', '%', space, controls, each byte of a multi-byte UTF-8
// character) becomes '%' and two upper-case hex digits.
std::string percentEncodeQueryValue(std::string_view text);
