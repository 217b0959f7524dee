/*
 * Stores a list row as one string in which every cell is followed by a zero byte. The number of
 * zero bytes is therefore the cell count. Finding a cell walks the terminators from the start, so
 * the cost grows with the column index. Cell text is cut at its first zero byte before it is
 * stored, which keeps the one-byte-per-cell rule intact.
 */
#include "storage/table_row.h"

#include <algorithm>

namespace tarnwick {
namespace {

// For example, "ab\0c" is stored as "ab"; text with no zero byte is kept whole.
std::string_view upToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

TableRow::TableRow(RowHead head, const std::vector<std::string>& cells) : head(head) {
    for (const std::string& text : cells)
        appendCell(text);
}

int TableRow::cellCount() const {
    // Every cell ends in exactly one zero byte, so counting them counts the cells.
    return int(std::count(packed_.begin(), packed_.end(), '\0'));
}

std::pair<size_t, size_t> TableRow::span(int column) const {
    size_t begin = 0;
    // Skips one terminator per earlier cell. For example, with "a\0bc\0" and column 1, begin is 2
    // and end is 4.
    for (int c = 0; c < column; ++c)
        begin = packed_.find('\0', begin) + 1;
    return {begin, packed_.find('\0', begin)};
}

std::string_view TableRow::cell(int column) const {
    if (column < 0)
        return {};
    size_t begin = 0;
    for (int c = 0;; ++c) {
        const size_t end = packed_.find('\0', begin);
        // Running out of terminators before reaching the column means the row has no such cell.
        if (end == std::string::npos)
            return {};
        if (c == column)
            return std::string_view(packed_).substr(begin, end - begin);
        begin = end + 1;
    }
}

std::vector<std::string> TableRow::cells() const {
    std::vector<std::string> out;
    for (int c = 0, n = cellCount(); c < n; ++c)
        out.emplace_back(cell(c));
    return out;
}

void TableRow::setCell(int column, std::string_view text) {
    if (column < 0 || column >= cellCount())
        return;
    const auto [begin, end] = span(column);
    packed_.replace(begin, end - begin, upToZero(text));
}

void TableRow::appendCell(std::string_view text) {
    packed_ += upToZero(text);
    packed_ += '\0';
}

void TableRow::fitTo(int columns) {
    int count = cellCount();
    if (count > columns) {
        // Keeps everything up to and including the terminator of cell columns-1. For example,
        // "a\0b\0c\0" with fitTo(2) gives span(1).second = 3 and a size of 4, which is "a\0b\0". A
        // value of 0 clears the row.
        packed_.resize(columns > 0 ? span(columns - 1).second + 1 : 0);
        count = columns;
    }
    // Each added zero byte is one empty cell; after trimming, count equals columns and nothing is
    // added.
    packed_.append(size_t(columns - count), '\0');
}

} // namespace tarnwick
