#pragma once
// A ListTable kept in memory: the script list and the step list behind their list views, the
// never-shown playback list, and tables in tests.
//
// Threads: every operation takes the table's lock, so any thread may read or change it; a run
// reads the script list here while the user-interface thread changes it. The observer is told
// of each change after the lock is released, on the thread that made the change, so it may read
// the table again (a list view asks for the cells it draws).
//
// A cell ends at its first zero byte, as it does in the list file.
#include "storage/list_table.h"

#include <functional>
#include <mutex>

namespace tarnwick {

struct TableChange {
    enum class Kind {
        reset,       // every row replaced or removed
        appended,    // one row added at the end
        removed,     // one row taken out; the rows below move up
        cellChanged, // one or more cells of one row
    };
    Kind kind;
    int row;      // the row appended, removed or changed; 0 for a reset
    int rowCount; // after the change
};

class MemoryTable : public ListTable {
  public:
    explicit MemoryTable(int columns) : columns_(columns) {}
    // Copies take the rows, not the observer.
    MemoryTable(const MemoryTable& other);
    MemoryTable& operator=(const MemoryTable&) = delete;

    int rowCount() const override;
    int columnCount() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    int32_t itemValue(int row) const override;
    void removeAllRows() override;
    int appendRow(const std::string& firstCell, const RowHead& head) override;
    void setCellText(int row, int column, const std::string& text) override;
    void replaceRows(TableRows rows) override;

    // 0 for a row the table does not have.
    int32_t indent(int row) const;
    // Does nothing for a row the table does not have.
    void removeRow(int row);

    // Set once, before other threads use the table; an empty function detaches.
    void setObserver(std::function<void(const TableChange&)> observer);

  private:
    bool hasRow(int row) const;
    void tell(const TableChange& change) const;

    const int columns_;
    mutable std::mutex lock_;
    TableRows rows_;
    std::function<void(const TableChange&)> observer_;
};

} // namespace tarnwick
