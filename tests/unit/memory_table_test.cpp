#include "storage/memory_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace tarnwick {
namespace {

using Kind = TableChange::Kind;

struct Told {
    Kind kind;
    int row;
    int rowCount;
    bool operator==(const Told&) const = default;
};

// Records what the table tells, and reads the table back inside the call: a table that still
// held its lock there would never return.
class MemoryTableTest : public ::testing::Test {
  protected:
    MemoryTableTest() {
        table.setObserver([this](const TableChange& change) {
            told.push_back({change.kind, change.row, change.rowCount});
            seenCount.push_back(table.rowCount());
        });
    }

    std::vector<std::string> cells(int row) const {
        std::vector<std::string> out;
        for (int c = 0; c < table.columnCount(); ++c)
            out.push_back(table.cellText(row, c));
        return out;
    }

    MemoryTable table{3};
    std::vector<Told> told;
    std::vector<int> seenCount;
};

TEST_F(MemoryTableTest, EveryChangeIsToldOnceWithItsRowAndTheCountAfterIt) {
    table.appendRow("a", {});
    table.appendRow("b", {});
    table.setCellText(1, 2, "x");
    table.setCellText(1, 2, "x"); // no change
    table.setCellText(1, 3, "y"); // no such column
    table.setCellText(2, 0, "y"); // no such row
    table.removeRow(0);
    table.removeRow(4);
    table.replaceRows({{{}, {"c"}}, {{}, {"d"}}});
    table.removeAllRows();
    EXPECT_EQ(told, (std::vector<Told>{{Kind::appended, 0, 1},
                                       {Kind::appended, 1, 2},
                                       {Kind::cellChanged, 1, 2},
                                       {Kind::removed, 0, 1},
                                       {Kind::reset, 0, 2},
                                       {Kind::reset, 0, 0}}));
    EXPECT_EQ(seenCount, (std::vector<int>{1, 2, 2, 1, 2, 0}));
}

TEST_F(MemoryTableTest, RowsBelowARemovedOneMoveUpWithTheirHeads) {
    for (int i = 0; i < 4; ++i) {
        const int row = table.appendRow(std::to_string(i), {10 + i, i});
        table.setCellText(row, 1, "cell" + std::to_string(i));
    }
    table.removeRow(1);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(cells(1), (std::vector<std::string>{"2", "cell2", ""}));
    EXPECT_EQ(table.itemValue(1), 12);
    EXPECT_EQ(table.indent(1), 2);
    EXPECT_EQ(table.itemValue(3), 0);
    EXPECT_EQ(table.indent(-1), 0);
}

TEST_F(MemoryTableTest, ReplacedRowsTakeTheTablesColumnCount) {
    table.replaceRows({{{5, 1}, {"a", "b", "c", "beyond"}}, {{}, {"d"}}});
    EXPECT_EQ(cells(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"d", "", ""}));
    EXPECT_EQ(table.itemValue(0), 5);
    EXPECT_EQ(table.indent(0), 1);
}

TEST_F(MemoryTableTest, EachCellChangesAloneWhateverItsNeighboursHold) {
    table.appendRow("first", {});
    struct Case {
        int column;
        std::string text;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {1, "middle", {"first", "middle", ""}},
        {2, "last", {"first", "middle", "last"}},
        {1, "", {"first", "", "last"}},
        {0, "", {"", "", "last"}},
        {0, std::string(300, 'x'), {std::string(300, 'x'), "", "last"}},
        {2, "\xFF\x80", {std::string(300, 'x'), "", "\xFF\x80"}},
        // A cell ends at its first zero byte, as it does in the list file.
        {1, std::string("cut\0off", 7), {std::string(300, 'x'), "cut", "\xFF\x80"}},
    };
    for (const Case& c : cases) {
        table.setCellText(0, c.column, c.text);
        EXPECT_EQ(cells(0), c.row) << "column " << c.column;
    }
}

TEST_F(MemoryTableTest, ACopyTakesTheRowsButTellsNobody) {
    table.appendRow("a", {7, 0});
    MemoryTable copy(table);
    copy.setCellText(0, 1, "b");
    EXPECT_EQ(copy.cellText(0, 0), "a");
    EXPECT_EQ(copy.itemValue(0), 7);
    EXPECT_EQ(table.cellText(0, 1), "");
    EXPECT_EQ(told.size(), 1u);
}

// The user-interface thread changes the script list while a run reads it on its own thread.
TEST(MemoryTableThreads, AReaderOnAnotherThreadSeesOnlyWholeCells) {
    MemoryTable table(2);
    // Every text the writer ever puts in; long enough to live outside the string itself.
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back("text number " + std::to_string(i) + " of the writer's own");
    const std::set<std::string> written(texts.begin(), texts.end());
    std::atomic<bool> writing{true};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        for (int i = 0; writing; ++i) {
            const int count = table.rowCount();
            if (count == 0)
                continue;
            const std::string cell = table.cellText(i % count, 1);
            if (!cell.empty() && !written.count(cell))
                ++torn;
        }
    });
    for (int generation = 0; generation < 300; ++generation) {
        TableRows rows(200);
        for (int r = 0; r < 200; ++r)
            rows[size_t(r)] = TableRow({}, {"", texts[size_t(r + generation) % texts.size()]});
        table.replaceRows(std::move(rows));
        for (int r = 0; r < 50; ++r) {
            const int row = table.appendRow("", {});
            table.setCellText(row, 1, texts[size_t(r) % texts.size()]);
            table.removeRow(0);
            table.setCellText(0, 1, texts[size_t(r + 1) % texts.size()]);
        }
    }
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
} // namespace tarnwick
