/*
 * Decodes each input into code points and encodes them again, with one helper per output format
 * and the checks kept in the two public loops. The UTF-8 side takes its rules from the lead byte,
 * then validates the continuation bytes one by one. Both loops move forward at least one unit per
 * round, so ill-formed input cannot stall them.
 */
#include "jni/Utf16.h"

#include <cstdint>

namespace jnibridge {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The caller passes no surrogate code points, as this function does not test for them. U+20AC
// takes the third branch: E0|2, 80|02, 80|2C, giving E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The remaining 20 bits split into two halves of 10: U+1F600 leaves F600, giving D83D and
        // DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (cp >> 10));
        out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
}

// The well-formed UTF-8 sequences (Unicode table 3-7): for each lead byte, the
// number of continuation bytes and the allowed range of the first of them;
// later continuation bytes are always 80..BF.
struct LeadByte {
    int continuations;
    std::uint8_t firstLow;
    std::uint8_t firstHigh;
};

LeadByte classify(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    // Must stand before the E1..EF test, which includes ED: the limit 9F keeps out the encoded
    // surrogates U+D800..U+DFFF.
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    // Stray continuation bytes, C0 and C1 (overlong forms) and F5..FF cannot start a sequence.
    return {-1, 0, 0};
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // In hexadecimal, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        const LeadByte kind = classify(lead);
        if (kind.continuations < 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: masks 1F, 0F and 07 for one, two and three
        // continuations.
        char32_t cp = lead & (0x3F >> kind.continuations);
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < kind.continuations; ++k, ++next) {
            const std::uint8_t low = k == 0 ? kind.firstLow : 0x80;
            const std::uint8_t high = k == 0 ? kind.firstHigh : 0xBF;
            if (next >= text.size()) {
                complete = false;
                break;
            }
            const auto byte = static_cast<std::uint8_t>(text[next]);
            // The offending byte is not consumed; E3 81 41 gives U+FFFD and then A, as 41 is read
            // again as a lead byte.
            if (byte < low || byte > high) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
        }
        appendUtf16(out, complete ? cp : kReplacement);
        i = next;
    }
    return out;
}

}  // namespace jnibridge
