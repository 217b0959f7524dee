// The owner-data list view against the real control: what it reports is what a reader of the
// control (a user's eye, an accessibility tool, the end-to-end driver) gets, and it must follow
// every change of its table.
#include "platform/list_view.h"
#include "platform/text_conversion.h"
#include "platform/win32.h"
#include "platform/window.h"
#include "storage/list_file.h"
#include "storage/memory_table.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tarnwick::platform {
namespace {

class ListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        ASSERT_TRUE(window.create({"list view test", 0, 0, 400, 300}));
        ASSERT_TRUE(list.create(window, {0, 0, 380, 260},
                                {{"", 0}, {"名称", 120}, {"状态", 60, ColumnAlignment::centre}},
                                table));
    }

    int shownRows() const { return int(SendMessageW(list.handle(), LVM_GETITEMCOUNT, 0, 0)); }
    // As a reader in another program asks for it: the control answers from the table.
    std::wstring shownText(int row, int column, int bufferUnits = 64) const {
        for (;; bufferUnits *= 4) {
            std::wstring buffer(size_t(bufferUnits), L'\0');
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = buffer.data();
            item.cchTextMax = bufferUnits;
            const auto n =
                size_t(SendMessageW(list.handle(), LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item)));
            if (n + 1 < size_t(bufferUnits))
                return buffer.substr(0, n);
        }
    }
    LVITEMW shownItem(int row) const {
        LVITEMW item{};
        item.mask = LVIF_INDENT;
        item.iItem = row;
        SendMessageW(list.handle(), LVM_GETITEMW, 0, LPARAM(&item));
        return item;
    }
    int shownSelection() const {
        return int(SendMessageW(list.handle(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    }
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    MemoryTable table{3};
    Window window;
    ListView list;
};

TEST_F(ListViewTest, TheControlShowsTheTableItWasGiven) {
    TableRows rows;
    rows.push_back({{7, 2}, {"1", "脚本一", "停用"}});
    rows.push_back({{0, 0}, {"", "", "√"}});
    table.replaceRows(rows);
    ASSERT_EQ(shownRows(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(shownText(r, c), widen(rows[size_t(r)].cell(c))) << r << "," << c;
    EXPECT_EQ(shownItem(0).iIndent, 2);
    // Through the ListTable face the view is the table.
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.cellText(0, 1), "脚本一");
    EXPECT_EQ(list.itemValue(0), 7);
    EXPECT_EQ(list.cellText(0, 3), "");
    EXPECT_EQ(list.cellText(5, 1), "");
}

TEST_F(ListViewTest, ALongCellReachesAReaderWhole) {
    const std::string longText(5000, 'x');
    list.appendRow(longText, {});
    EXPECT_EQ(shownText(0, 0), std::wstring(5000, L'x'));
    EXPECT_EQ(list.cellText(0, 0), longText);
}

TEST_F(ListViewTest, BytesThatAreNoGbkTextAreKeptAsStored) {
    // A hand-made file may hold any byte; only what is shown is converted.
    const std::string odd = "a\x80\xFF\xA1";
    list.appendRow(odd, {});
    EXPECT_EQ(list.cellText(0, 0), odd);
    TableRows rows = decodeRows(encodeList(list), 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cell(0), odd);
    EXPECT_FALSE(shownText(0, 0).empty());
}

TEST_F(ListViewTest, TheControlFollowsRowsAddedChangedAndRemoved) {
    for (const char* name : {"a", "b", "c", "d"}) {
        const int row = list.appendRow("", {});
        list.setCellText(row, 1, name);
    }
    ASSERT_EQ(shownRows(), 4);
    list.setCellText(2, 2, "启用");
    EXPECT_EQ(shownText(2, 2), L"启用");

    // Removing a row above the selection moves the selection up with its row.
    list.selectRow(2);
    list.removeRow(0);
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(shownText(0, 1), L"b");
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(shownText(list.selectedRow(), 1), L"c");
    // Removing the selected row leaves nothing selected, as the old control did.
    list.removeRow(1);
    EXPECT_EQ(shownSelection(), -1);
    EXPECT_EQ(shownText(1, 1), L"d");
    list.removeRow(5);
    list.removeRow(-1);
    EXPECT_EQ(shownRows(), 2);

    // A reload replaces the rows and drops the selection.
    list.selectRow(1);
    table.replaceRows({{{}, {"", "x", ""}}});
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(shownSelection(), -1);
    EXPECT_EQ(shownText(0, 1), L"x");
    list.removeAllRows();
    EXPECT_EQ(shownRows(), 0);
}

// The runner and the schedule check change the script list from their own threads.
TEST_F(ListViewTest, ChangesFromAnotherThreadReachTheControlWhileItsOwnerPumps) {
    list.appendRow("x", {});
    std::atomic<bool> done{false};
    std::thread worker([&] {
        table.setCellText(0, 1, "线程");
        list.appendRow("y", {});
        done = true;
    });
    while (!done) {
        pump();
        Sleep(1);
    }
    worker.join();
    EXPECT_EQ(shownRows(), 2);
    EXPECT_EQ(shownText(0, 1), L"线程");
    EXPECT_EQ(shownText(1, 0), L"y");
}

} // namespace
} // namespace tarnwick::platform
