/*
 * Compares texts for equality while ignoring the case of ASCII, full-width Latin, Greek and
 * Cyrillic letters, given in UTF-16 or in GBK. Each side folds letters to lower case before the
 * comparison. The GBK version walks both strings together, one or two bytes at a time.
 */
#include "storage/gbk_case.h"

namespace tarnwick {
namespace {

// Folds a double-byte GBK letter to its lower-case partner.
unsigned foldDoubleByte(unsigned char lead, unsigned char trail) {
    const unsigned code = unsigned(lead) << 8 | trail;
    auto inRange = [&](unsigned first, unsigned last) { return code >= first && code <= last; };
    if (inRange(0xA3C1, 0xA3DA)) // full-width A-Z
        return code + 0x20;
    if (inRange(0xA6A1, 0xA6B8)) // Greek capitals
        return code + 0x20;
    // The lower-case letters here sit 0x30 past their capitals, not 0x20.
    if (inRange(0xA7A1, 0xA7C1)) // Cyrillic capitals
        return code + 0x30;
    return code;
}

unsigned char foldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
}

char16_t foldUtf16(char16_t c) {
    auto inRange = [&](char16_t first, char16_t last) { return c >= first && c <= last; };
    // Basic Latin, Greek and Cyrillic capitals each sit 0x20 below their lower case, so 0x0410
    // folds to 0x0430.
    if (inRange(u'A', u'Z') || inRange(0x0391, 0x03A9) || inRange(0x0410, 0x042F))
        return char16_t(c + 0x20);
    if (inRange(0xFF21, 0xFF3A)) // full-width A-Z
        return char16_t(c + 0x20);
    if (c == 0x0401) // Cyrillic IO, outside its capitals' run
        return 0x0451;
    return c;
}

} // namespace

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Folding keeps one unit for each unit, so different lengths never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldUtf16(a[i]) != foldUtf16(b[i]))
            return false;
    }
    return true;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        // A lead byte at the very end has no trail byte and is compared as a single byte.
        const bool wideA = isGbkLeadByte(ca) && i + 1 < a.size();
        const bool wideB = isGbkLeadByte(cb) && j + 1 < b.size();
        // A double-byte character never equals two single bytes, so characters that split
        // differently fail here.
        if (wideA != wideB)
            return false;
        if (wideA) {
            if (foldDoubleByte(ca, static_cast<unsigned char>(a[i + 1])) !=
                foldDoubleByte(cb, static_cast<unsigned char>(b[j + 1])))
                return false;
            i += 2;
            j += 2;
        } else {
            if (foldAscii(ca) != foldAscii(cb))
                return false;
            ++i;
            ++j;
        }
    }
    // Both strings must be used up, so a string that is a prefix of the other is unequal.
    return i == a.size() && j == b.size();
}

} // namespace tarnwick
