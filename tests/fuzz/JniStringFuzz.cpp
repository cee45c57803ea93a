// Fuzzes the conversion between the UTF-16 of Java strings and the module's
// UTF-8, both ways. Whatever the input, the output is well formed; text that
// was well formed comes back unchanged after the round trip; ill-formed
// input comes back with U+FFFD in place of each fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "jni/Utf16.h"

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isWellFormedUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) length = 1, cp = lead;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07;
        else return false;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

// Whether every surrogate in `units` is part of a pair.
bool isWellFormedUtf16(std::u16string_view units) {
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as UTF-8 text...
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u16string units = jnibridge::utf16FromUtf8(text);
    if (!isWellFormedUtf16(units)) __builtin_trap();
    const std::string back = jnibridge::utf8FromUtf16(units);
    if (!isWellFormedUtf8(back)) __builtin_trap();
    if (isWellFormedUtf8(text) && back != text) __builtin_trap();
    if (jnibridge::utf16FromUtf8(back) != units) __builtin_trap();

    // ...and as the UTF-16 units of a Java string.
    std::u16string javaUnits(size / 2, u'\0');
    for (size_t i = 0; i < javaUnits.size(); ++i)
        javaUnits[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string utf8 = jnibridge::utf8FromUtf16(javaUnits);
    if (!isWellFormedUtf8(utf8)) __builtin_trap();
    const std::u16string again = jnibridge::utf16FromUtf8(utf8);
    if (isWellFormedUtf16(javaUnits) && again != javaUnits) __builtin_trap();
    if (!isWellFormedUtf16(again) || again.size() != javaUnits.size()) __builtin_trap();
    return 0;
}
