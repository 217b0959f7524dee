#pragma once
// A report-view list view that shows a MemoryTable: an owner-data control that asks the table
// for the cells it draws, so showing a table costs the same for ten rows as for a million. As a
// ListTable it reads and changes the table, never the control; the control follows each change.
// The selection is the control's.
#include "platform/child_control.h"
#include "storage/list_table.h"
#include "views/list_selection.h"

#include <functional>
#include <vector>

namespace tarnwick {
class MemoryTable;
struct TableChange;
} // namespace tarnwick

namespace tarnwick::platform {

enum class ColumnAlignment { left, centre };

struct ListColumn {
    std::string title;
    int width = 0; // at 96 DPI
    ColumnAlignment alignment = ColumnAlignment::left;
};

class ListView : public ChildControl, public ListTable, public ListSelection {
  public:
    ListView() = default;
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;
    ~ListView();

    // The table outlives the control; the columns are the table's, in its order.
    bool create(Window& parent, const ControlArgs& args, const std::vector<ListColumn>& columns,
                MemoryTable& table);

    int rowCount() const override;
    int columnCount() const override;
    std::string cellText(int row, int column) const override;
    int32_t itemValue(int row) const override;
    void removeAllRows() override;
    int appendRow(const std::string& firstCell, const RowHead& head) override;
    void setCellText(int row, int column, const std::string& text) override;
    void replaceRows(TableRows rows) override;

    int selectedRow() const override;
    void removeRow(int row) override;
    void selectRow(int row);

    std::function<void()> onFocusedRowChanged;
    std::function<void(int row)> onDoubleClick;
    std::function<void(int row)> onRightClick;

  private:
    intptr_t notify(const void* header);
    // From whichever thread changed the table.
    void follow(const TableChange& change);
    void fillItem(void* item) const;

    MemoryTable* table_ = nullptr;
};

} // namespace tarnwick::platform
