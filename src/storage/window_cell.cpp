#include "storage/window_cell.h"

#include "storage/gbk_case.h"

#include <charconv>

namespace tarnwick {
namespace {

constexpr char separator = '|';

// The whole text as a decimal number; no blanks, no "+", nothing after the digits.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The first separator that is a character of its own, not the trail byte of a Chinese one.
size_t programEnd(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator)
            return i;
        if (isGbkLeadByte(static_cast<unsigned char>(text[i])))
            ++i;
    }
    return std::string_view::npos;
}

} // namespace

std::string windowCellText(const WindowCell& cell) {
    return cell.program + separator + std::to_string(cell.x) + ',' + std::to_string(cell.y) +
           separator + std::to_string(cell.dpi) + separator + cell.windowClass;
}

std::optional<WindowCell> parseWindowCell(std::string_view text) {
    const size_t programStop = programEnd(text);
    if (programStop == 0 || programStop == std::string_view::npos)
        return std::nullopt;
    WindowCell cell;
    cell.program = text.substr(0, programStop);
    std::string_view rest = text.substr(programStop + 1);
    // Offset and DPI are ASCII, so a plain search finds their separators.
    const size_t offsetStop = rest.find(separator);
    if (offsetStop == std::string_view::npos)
        return std::nullopt;
    const std::string_view offset = rest.substr(0, offsetStop);
    rest.remove_prefix(offsetStop + 1);
    const size_t dpiStop = rest.find(separator);
    const size_t comma = offset.find(',');
    if (dpiStop == std::string_view::npos || comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<int32_t> x = wholeNumber(offset.substr(0, comma));
    const std::optional<int32_t> y = wholeNumber(offset.substr(comma + 1));
    const std::optional<int32_t> dpi = wholeNumber(rest.substr(0, dpiStop));
    if (!x || !y || !dpi || *dpi <= 0)
        return std::nullopt;
    cell.x = *x;
    cell.y = *y;
    cell.dpi = *dpi;
    cell.windowClass = rest.substr(dpiStop + 1);
    return cell;
}

} // namespace tarnwick
