// Conversion between the UTF-16 of Java strings and the standard UTF-8 of the
// module. Both directions replace ill-formed input with U+FFFD, so characters
// outside the Basic Multilingual Plane and NUL survive the trip unchanged
// (the modified UTF-8 of GetStringUTFChars would corrupt both).
#pragma once

#include <string>
#include <string_view>

namespace jnibridge {

// UTF-16 to UTF-8; each unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
// UTF-8 to UTF-16; each maximal ill-formed subsequence becomes one U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);

}  // namespace jnibridge
