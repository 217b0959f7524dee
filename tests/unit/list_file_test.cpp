/*
 * Checks the list file codec and its load and save paths against in-memory tables and a fake file
 * system. Each cell is stored as one record: a marker byte, a 16-byte head, then the text and a
 * second text, each ended by a NUL. Marker 0 opens a row and any other marker continues it. After
 * the records comes a trailer of backslash-led item values, one per row. decodeList fills whatever
 * column count the target has, normaliseRows resets the binding state of rows, and loadList and
 * saveList add the file handling on top.
 */
#include "fakes/memory_file_system.h"
#include "storage/list_file.h"
#include "storage/memory_table.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;

// A record is 19 bytes plus its text: the marker, eight 0xFF bytes, eight zero bytes, the text, a
// NUL ending it, and a NUL for an empty second text.
std::string record(char marker, const std::string& text) {
    return std::string(1, marker) + std::string(8, '\xFF') + std::string(8, '\0') + text +
           std::string(2, '\0');
}

// A record as another writer might store it: any head fields, any second text.
std::string foreignRecord(char marker, int32_t indent, int32_t itemValue, const std::string& text,
                          const std::string& second) {
    // Eight 0x05 bytes replace the 0xFF run, showing that decoding does not depend on them; indent
    // and item value follow as four little-endian bytes each.
    std::string r(1, marker);
    r.append(8, '\x05');
    for (int32_t v : {indent, itemValue})
        for (int i = 0; i < 4; ++i)
            r += char(uint32_t(v) >> (8 * i) & 0xFF);
    return r + text + '\0' + second + '\0';
}

MemoryTable tableWithRows(int columns, const std::vector<std::vector<std::string>>& rows) {
    MemoryTable table(columns);
    for (const auto& cells : rows) {
        // appendRow sets the first cell, so a row given no cells still gets one row with an empty
        // first cell.
        const int r = table.appendRow(cells.empty() ? "" : cells[0], {});
        for (size_t c = 1; c < cells.size(); ++c)
            table.setCellText(r, int(c), cells[c]);
    }
    return table;
}

std::vector<std::vector<std::string>> rowsOf(const ListTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < table.columnCount(); ++c)
            rows.back().push_back(table.cellText(r, c));
    }
    return rows;
}

TEST(ListFile, TwoColumnExampleIsFortyTwoBytesAndReadsBack) {
    const MemoryTable table = tableWithRows(2, {{"ab", ""}});
    // The sizes add up as 21 bytes for "ab", 19 for the empty cell, and 2 for the trailer "\0" of
    // item value 0, giving 42.
    const std::string expected = record(0x00, "ab") + record(0x01, "") + "\\0";
    ASSERT_EQ(expected.size(), 42u);
    EXPECT_EQ(encodeList(table), expected);

    MemoryTable loaded(2);
    decodeList(expected, loaded);
    EXPECT_EQ(rowsOf(loaded), (std::vector<std::vector<std::string>>{{"ab", ""}}));
}

TEST(ListFile, CatalogueRowTakes152BytesPlusItsTextsAndTwoTrailerBytes) {
    const MemoryTable table =
        tableWithRows(8, {{"", "脚本", "F1", "1", "停用", "×", "", "×"},
                          {"3", "abc", "F10", "25", "启用", "√", "2026-1-2 3:4:5", "√"}});
    size_t texts = 0;
    for (const auto& row : rowsOf(table))
        for (const auto& cell : row)
            texts += cell.size();
    // Each of the eight records costs 19 bytes, 152 per row, plus its text, and each row's item
    // value 0 adds a 2-byte trailer entry.
    EXPECT_EQ(encodeList(table).size(), 2 * 152 + texts + 2 * 2);
    // Pins this literal to these four bytes in the source encoding, so the text sizes above are
    // counted in them.
    EXPECT_EQ(std::string("停用"), "\xCD\xA3\xD3\xC3");
}

TEST(ListFile, EmptyListIsAnEmptyFile) {
    EXPECT_EQ(encodeList(MemoryTable(8)), "");
    MemoryTable loaded = tableWithRows(2, {{"x", "y"}});
    // Decoding nothing still drops the rows the table held before.
    decodeList("", loaded);
    EXPECT_EQ(loaded.rowCount(), 0);
}

TEST(ListFile, TrailerCarriesEachRowsItemValue) {
    MemoryTable table(1);
    table.appendRow("a", {0, 0});
    table.appendRow("b", {-12, 0});
    table.appendRow("c", {305, 0});
    const std::string bytes = encodeList(table);
    // The last ten bytes are "\0" for 0, then "\-12" and "\305".
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "\\0\\-12\\305");
}

TEST(ListFile, DecodeRestoresHeadFieldsAndSkipsTheSecondText) {
    const std::string bytes = foreignRecord(0x00, 2, -7, "row", "ignored second") +
                              foreignRecord(0x7F, 0, 0, "cell", "") + "\\-7";
    MemoryTable loaded(2);
    decodeList(bytes, loaded);
    ASSERT_EQ(loaded.rowCount(), 1);
    EXPECT_EQ(loaded.itemValue(0), -7);
    EXPECT_EQ(loaded.indent(0), 2);
    EXPECT_EQ(rowsOf(loaded), (std::vector<std::vector<std::string>>{{"row", "cell"}}));
}

TEST(ListFile, ColumnCountOfTheTargetDecides) {
    const std::string three = encodeList(tableWithRows(3, {{"a", "b", "c"}, {"d", "e", "f"}}));
    MemoryTable narrower(2);
    // Cells beyond the target's columns are dropped, and missing ones come back empty.
    decodeList(three, narrower);
    EXPECT_EQ(rowsOf(narrower), (std::vector<std::vector<std::string>>{{"a", "b"}, {"d", "e"}}));
    MemoryTable wider(4);
    decodeList(three, wider);
    EXPECT_EQ(rowsOf(wider),
              (std::vector<std::vector<std::string>>{{"a", "b", "c", ""}, {"d", "e", "f", ""}}));
}

TEST(ListFile, CutFileLosesOnlyItsIncompleteRecord) {
    const std::string full = encodeList(tableWithRows(2, {{"ab", "cd"}, {"ef", "gh"}}));
    // Each record here is 19 + 2 = 21 bytes, so the fourth record starts at 63 and the file is 84
    // record bytes plus the 4-byte trailer "\0\0".
    const size_t lastRecordStart = 2 * 21 + 21;
    struct Case {
        size_t length;
        std::vector<std::vector<std::string>> rows;
    };
    // Cutting at 16 lands inside the 17-byte head, 19 ends "ab" without its NUL, and 20 lacks the
    // second text's NUL; at 21 the first cell is complete. Cutting off only the trailer keeps
    // every row.
    const Case cases[] = {
        {0, {}},
        {16, {}}, // inside the first head
        {19, {}}, // inside the first text
        {20, {}}, // text ended, second text not
        {21, {{"ab", ""}}},
        {lastRecordStart, {{"ab", "cd"}, {"ef", ""}}},
        {lastRecordStart + 20, {{"ab", "cd"}, {"ef", ""}}},
        {full.size() - 4, {{"ab", "cd"}, {"ef", "gh"}}},
        {full.size(), {{"ab", "cd"}, {"ef", "gh"}}},
    };
    for (const Case& c : cases) {
        MemoryTable loaded(2);
        decodeList(std::string_view(full).substr(0, c.length), loaded);
        EXPECT_EQ(rowsOf(loaded), c.rows) << "cut at " << c.length;
    }
}

TEST(ListFile, RecordsBeforeTheFirstRowAndExtraTrailerAreIgnored) {
    // Records with markers 1 and 2 come before any row is opened and are dropped, and trailer
    // entries past the last row are ignored.
    const std::string bytes = record(0x01, "orphan") + record(0x02, "orphan") +
                              encodeList(tableWithRows(2, {{"a", "b"}})) + "\\0\\0\\0\\17";
    MemoryTable loaded(2);
    decodeList(bytes, loaded);
    EXPECT_EQ(rowsOf(loaded), (std::vector<std::vector<std::string>>{{"a", "b"}}));
}

TEST(ListFile, NormalisationResetsBindingsStateAndMarks) {
    struct Case {
        std::vector<std::string> saved;
        std::vector<std::string> loaded;
    };
    // In the enabled and disabled rows, the first cell is emptied, the state becomes the disabled
    // text and column 5 is reset; column 7 is kept for the enabled row but reset for the disabled
    // one.
    const Case cases[] = {
        // Enabled with a binding: back to disabled, unbound, not armed; done mark kept.
        {{"1000001", "a", "F1", "1", "启用", "√", "t", "√"},
         {"", "a", "F1", "1", "停用", "×", "t", "√"}},
        {{"0", "b", "F2", "2", "停用", "√", "", "√"}, {"", "b", "F2", "2", "停用", "×", "", "×"}},
        // Any other state text keeps columns 4, 5 and 7; a "x,y" first cell stays.
        {{"500,300", "c", "", "", "其他", "√", "", "√"},
         {"500,300", "c", "", "", "其他", "√", "", "√"}},
        {{",", "d", "", "", "", "", "", ""}, {",", "d", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // decodeRows returns rows instead of filling a table, and normaliseRows then works on
        // those rows in place.
        TableRows loaded = decodeRows(encodeList(tableWithRows(8, {c.saved})), 8);
        normaliseRows(loaded);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].cells(), c.loaded) << c.saved[0];
    }
}

TEST(ListFile, ShortRowsLoadWithEmptyCellsAndNormaliseWithinTheirColumns) {
    MemoryFileSystem files;
    files.directories.insert("R");
    files.files["R\\list.dat"] = encodeList(tableWithRows(3, {{"12", "x", "y"}}));
    MemoryTable catalogue(8);
    loadList(catalogue, "R\\list.dat", files);
    // The file's three cells fill the first three columns and the rest load empty; the first cell
    // "12" comes back empty.
    EXPECT_EQ(rowsOf(catalogue),
              (std::vector<std::vector<std::string>>{{"", "x", "y", "", "", "", "", ""}}));

    // A table with fewer than 8 columns must not grow cells for the marks.
    MemoryTable steps(5);
    files.files["R\\s.dat"] = encodeList(tableWithRows(5, {{"1,2", "", "", "", "停用"}}));
    // The "1,2" first cell and the state text survive in a five-column table.
    loadList(steps, "R\\s.dat", files);
    EXPECT_EQ(rowsOf(steps), (std::vector<std::vector<std::string>>{{"1,2", "", "", "", "停用"}}));
}

TEST(ListFile, AFileAsTheProgramWritesItSavesBackByteForByte) {
    // Cells keep their bytes: none of these texts is valid GBK, and none may come back as "?".
    std::vector<std::vector<std::string>> rows;
    for (const char* odd : {"\x80", "a\xFF\xFE", "\x81", "\xA1", "x\xFFy", "脚本"})
        rows.push_back({"", odd, "F1", "1", "停用", "×", odd, "×"});
    MemoryFileSystem files;
    files.directories.insert("R");
    const std::string stored = encodeList(tableWithRows(8, rows));
    files.files["R\\list.dat"] = stored;
    MemoryTable loaded(8);
    loadList(loaded, "R\\list.dat", files);
    EXPECT_EQ(rowsOf(loaded), rows);
    files.files.clear();
    // The stored rows are already in the form normalisation leaves them in, so saving them must
    // give back the stored bytes exactly.
    ASSERT_TRUE(saveList(loaded, "R\\list.dat", files));
    EXPECT_EQ(files.files.at("R\\list.dat"), stored);
}

TEST(ListFile, SaveAndLoadThroughFiles) {
    MemoryFileSystem files;
    files.directories.insert("R\\data");
    const MemoryTable table = tableWithRows(2, {{"1,1", "b"}});
    saveList(table, "R\\data\\x.dat", files);
    EXPECT_EQ(files.files.at("R\\data\\x.dat"), encodeList(table));

    // An empty path or a missing directory writes no file, so only the first file remains.
    saveList(table, "", files);
    saveList(table, "R\\missing\\x.dat", files);
    EXPECT_EQ(files.files.size(), 1u);

    MemoryTable loaded = tableWithRows(2, {{"stale", "row"}});
    // Loading a missing file empties the table rather than keeping its stale row.
    loadList(loaded, "R\\data\\none.dat", files);
    EXPECT_EQ(loaded.rowCount(), 0);
    loadList(loaded, "R\\data\\x.dat", files);
    EXPECT_EQ(rowsOf(loaded), rowsOf(table));
}

} // namespace
} // namespace tarnwick
