/*
 * Converts between GBK bytes and UTF-16 through iconv. `convertText` does the byte work, and the
 * two wrappers move between `char16_t` units and little-endian byte pairs.
 */
#pragma once
// GBK and UTF-16 through the host's iconv, as the Win32 code page 936 conversion does it.
#include <iconv.h>

#include <string>
#include <string_view>

namespace tarnwick::testing {

inline std::string convertText(std::string_view in, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    // The output buffer holds four bytes per input byte plus four, more than GBK to UTF-16 needs
    // (two output bytes for each ASCII byte, two for each two-byte character).
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // `dstLeft` is the unused tail of the buffer, so this keeps only the bytes iconv wrote.
    out.resize(out.size() - dstLeft);
    return out;
}

inline std::u16string gbkToUtf16(std::string_view gbk) {
    const std::string bytes = convertText(gbk, "GBK", "UTF-16LE");
    // Bytes are joined in pairs, low byte first, and a lone odd byte at the end is dropped by the
    // division.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return text;
}

inline std::string utf16ToGbk(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        // Each unit is split low byte first, giving the UTF-16LE layout that iconv is told to
        // read.
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return convertText(bytes, "UTF-16LE", "GBK");
}

} // namespace tarnwick::testing
