/*
 * Writes a ListTable into the list byte format and reads it back, with normaliseRows clearing
 * per-run state after a read. encodeList emits one record per saved cell and gathers each row's
 * item value into a trailer placed after all records. decodeList walks the records until one is
 * incomplete, starting a row at each row marker and filling the following cells into it. loadList
 * chains read, decode and normalise, and saveList hands the encoded bytes to
 * FileSystem::replaceFile.
 */
#include "storage/list_file.h"

#include "storage/list_table.h"
#include "storage/marks.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {
namespace {

// A record's fixed head is the marker byte followed by the 16 bytes of recordHead.
constexpr size_t headSize = 17;
constexpr char rowMarker = 0x00;
constexpr char cellMarker = 0x01;
// Image index -1, state image index -1, indent 0, item value 0.
constexpr char recordHead[16] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF',
                                 0,      0,      0,      0,      0,      0,      0,      0};

// Assembled little-endian, byte by byte, so the result depends neither on alignment nor on the
// host's byte order.
int32_t readInt32(const char* p) {
    uint32_t v = uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 |
                 uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24;
    return int32_t(v);
}

} // namespace

std::string encodeList(const ListTable& table, int columnLimit) {
    std::string out;
    std::string trailer;
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r) {
        // Worked out per row from the table's column count: a limit of 3 on a 9-column table
        // writes 3 cells a row.
        const int columns = columnLimit == allColumns ? table.columnCount()
                                                      : std::min(columnLimit, table.columnCount());
        for (int c = 0; c < columns; ++c) {
            if (c == 0) {
                trailer += '\\';
                trailer += std::to_string(table.itemValue(r));
            }
            const std::string text = table.cellText(r, c);
            out += c == 0 ? rowMarker : cellMarker;
            out.append(recordHead, sizeof recordHead);
            out += text;
            // One zero ends the text, and the second ends the empty second string that decodeList
            // skips over.
            out.append(2, '\0');
        }
    }
    out += trailer;
    return out;
}

void decodeList(std::string_view bytes, ListTable& table) {
    table.removeAllRows();
    const char* const begin = bytes.data();
    const size_t size = bytes.size();
    const int columns = table.columnCount();
    int lastRow = -1;
    int column = 0;
    size_t pos = 0;
    while (pos < size) {
        // The trailer holds no zero byte, so the loop ends on it here or at one of the two
        // searches below.
        if (size - pos < headSize)
            break;
        const char* text = begin + pos + headSize;
        const size_t left = size - pos - headSize;
        const char* textEnd = static_cast<const char*>(std::memchr(text, 0, left));
        if (!textEnd)
            break;
        const size_t afterText = size_t(textEnd - begin) + 1;
        const char* second = begin + afterText;
        const char* secondEnd = static_cast<const char*>(std::memchr(second, 0, size - afterText));
        if (!secondEnd)
            break;
        const char* head = begin + pos;
        const std::string cell(text, size_t(textEnd - text));
        if (head[0] == rowMarker) {
            RowHead row;
            // Indent sits at head bytes 9 to 12 and the item value at 13 to 16, after the marker
            // and the two image indexes.
            row.indent = readInt32(head + 9);
            row.itemValue = readInt32(head + 13);
            lastRow = table.appendRow(cell, row);
            column = 0;
        } else {
            // Cells that come before the first row record, or lie past the table's columns, are
            // counted but dropped.
            ++column;
            if (lastRow >= 0 && column < columns)
                table.setCellText(lastRow, column, cell);
        }
        pos = size_t(secondEnd - begin) + 1;
    }
}

void normaliseRows(ListTable& table) {
    const int columns = table.columnCount();
    auto set = [&](int row, int column, const char* text) {
        if (column < columns)
            table.setCellText(row, column, text);
    };
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r) {
        const std::string state = table.cellText(r, 4);
        if (table.cellText(r, 0).find(',') == std::string::npos)
            set(r, 0, "");
        if (state == marks::enabled) {
            set(r, 4, marks::disabled);
            set(r, 5, marks::no);
        } else if (state == marks::disabled) {
            set(r, 5, marks::no);
            set(r, 7, marks::no);
        }
    }
}

bool saveList(const ListTable& table, const std::string& path, FileSystem& files, int columns) {
    return !path.empty() && files.replaceFile(path, encodeList(table, columns));
}

FileRead::State loadList(ListTable& table, const std::string& path, FileSystem& files) {
    const FileRead file = files.read(path);
    // Runs even when the read failed, so the old rows are always removed.
    decodeList(file.bytes, table);
    normaliseRows(table);
    return file.state;
}

} // namespace tarnwick
