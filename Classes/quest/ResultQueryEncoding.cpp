/*
 * Encodes a text byte by byte in a single pass, using a test for unreserved bytes and a table of
 * hex digits, and keeps no state between calls.
 */
#include "quest/ResultQueryEncoding.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string percentEncodeQueryValue(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char character : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHexDigits;
        // as unsigned, 0xE3 becomes "%E3".
        const auto byte = static_cast<unsigned char>(character);
        if (isUnreserved(byte)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return encoded;
}
