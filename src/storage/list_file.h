#pragma once
// The byte format every list is saved in: one cell record per cell, row by row, then a
// trailer of "\<item value>" per row. No header, no counts, no version.
#include "storage/file_system.h"

#include <string>
#include <string_view>

namespace tarnwick {

class ListTable;

// Saves every column of the table, or only the first ones when given a smaller count.
inline constexpr int allColumns = -1;

std::string encodeList(const ListTable& table, int columns = allColumns);
// Replaces the table's rows by the complete records in the bytes; stops at the first
// incomplete record, so a cut file loses only its last cell.
void decodeList(std::string_view bytes, ListTable& table);
// Resets what must not survive a restart: bindings in column 0, the enabled state and the
// schedule marks in columns 4, 5 and 7.
void normaliseRows(ListTable& table);

// False when nothing was written: an empty path, a missing folder, a failed write.
bool saveList(const ListTable& table, const std::string& path, FileSystem& files,
              int columns = allColumns);
// A missing or unreadable file gives a table with no rows; the state tells them apart.
FileRead::State loadList(ListTable& table, const std::string& path, FileSystem& files);

} // namespace tarnwick
