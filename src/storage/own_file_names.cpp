/*
 * Builds and recognises the names of the program's own files by plain string assembly and
 * case-insensitive prefix matching. A temporary name is the target, then ".~tw", the process id
 * and the sequence in hex joined by a dash, then ".tmp". isTemporaryFileOf takes such a name apart
 * again.
 */
#include "storage/own_file_names.h"

#include "storage/gbk_case.h"

#include <charconv>

namespace tarnwick {
namespace {

constexpr std::string_view temporaryMark = ".~tw";
constexpr std::string_view temporaryEnd = ".tmp";

bool isHex(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Lower-case hexadecimal without leading zeros. Formatted by hand: a printf would bring the
// C library's whole formatter into the executable.
std::string hex(uint32_t value) {
    char digits[8];
    // Eight digits hold any 32-bit value in base 16, and to_chars writes lower-case letters, which
    // isHex expects.
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return std::string(digits, end);
}

} // namespace

std::string temporaryFileName(std::string_view target, uint32_t processId, uint32_t sequence) {
    // For target "a.dat", process 0x1a2c and sequence 3, the name is "a.dat.~tw1a2c-3.tmp".
    return std::string(target) + std::string(temporaryMark) + hex(processId) + "-" + hex(sequence) +
           std::string(temporaryEnd);
}

bool isTemporaryFileOf(std::string_view fileName, std::string_view target) {
    // Only the target part ignores letter case; the mark, the ".tmp" end and the hex digits must
    // match exactly.
    if (fileName.size() <= target.size() ||
        !equalIgnoringCase(fileName.substr(0, target.size()), target))
        return false;
    std::string_view rest = fileName.substr(target.size());
    if (!rest.ends_with(temporaryEnd))
        return false;
    rest.remove_suffix(temporaryEnd.size());
    if (rest.empty())
        return true; // the former "<target>.tmp"
    if (!rest.starts_with(temporaryMark))
        return false;
    rest.remove_prefix(temporaryMark.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && isHex(rest.substr(0, dash)) &&
           isHex(rest.substr(dash + 1));
}

bool isCatalogueFileName(std::string_view fileName) {
    const std::string_view catalogue = catalogueFileName;
    // Any name that starts with the catalogue's name matches, so its backup and temporary names
    // match too.
    return fileName.size() >= catalogue.size() &&
           equalIgnoringCase(fileName.substr(0, catalogue.size()), catalogue);
}

} // namespace tarnwick
