/*
 * Implements MemoryTable with one mutex around the row vector and a single observer callback. Each
 * change that takes effect edits rows_ under the lock and captures the row and the count the
 * notification needs. It then releases the lock and calls tell. Readers take the lock only long
 * enough to copy a cell or a value out.
 */
#include "storage/memory_table.h"

namespace tarnwick {

using Hold = std::lock_guard<std::mutex>;

MemoryTable::MemoryTable(const MemoryTable& other) : columns_(other.columns_) {
    // Only the source's lock is taken, because the new table is not yet visible to any thread.
    Hold hold(other.lock_);
    rows_ = other.rows_;
}

int MemoryTable::rowCount() const {
    Hold hold(lock_);
    return int(rows_.size());
}

bool MemoryTable::hasRow(int row) const {
    // Callers hold lock_, since this reads rows_ without taking it.
    return row >= 0 && size_t(row) < rows_.size();
}

std::string MemoryTable::cellText(int row, int column) const {
    Hold hold(lock_);
    if (!hasRow(row))
        return {};
    return std::string(rows_[size_t(row)].cell(column));
}

int32_t MemoryTable::itemValue(int row) const {
    Hold hold(lock_);
    if (!hasRow(row))
        return 0;
    return rows_[size_t(row)].head.itemValue;
}

int32_t MemoryTable::indent(int row) const {
    Hold hold(lock_);
    if (!hasRow(row))
        return 0;
    return rows_[size_t(row)].head.indent;
}

void MemoryTable::removeAllRows() {
    replaceRows({});
}

int MemoryTable::appendRow(const std::string& firstCell, const RowHead& head) {
    // The row is fitted to the column count before the lock is taken, which keeps the locked part
    // short.
    TableRow row(head, {firstCell});
    row.fitTo(columns_);
    TableChange change{TableChange::Kind::appended, 0, 0};
    {
        Hold hold(lock_);
        rows_.push_back(std::move(row));
        change.rowCount = int(rows_.size());
        // The index is read under the lock, so two concurrent appends each report their own row.
        change.row = change.rowCount - 1;
    }
    tell(change);
    return change.row;
}

void MemoryTable::setCellText(int row, int column, const std::string& text) {
    int count;
    {
        Hold hold(lock_);
        if (!hasRow(row) || column < 0 || column >= columns_)
            return;
        TableRow& stored = rows_[size_t(row)];
        // The cell ends at its first zero byte, the row's too.
        if (stored.cell(column) == std::string_view(text).substr(0, text.find('\0')))
            return;
        // Reached only for a real change, so an unchanged cell sends no notification.
        stored.setCell(column, text);
        count = int(rows_.size());
    }
    tell({TableChange::Kind::cellChanged, row, count});
}

void MemoryTable::replaceRows(TableRows rows) {
    for (TableRow& row : rows)
        row.fitTo(columns_);
    int count;
    {
        Hold hold(lock_);
        // Swapping exchanges the vectors in constant time, so the lock is held only briefly
        // however many rows there are.
        rows_.swap(rows);
        count = int(rows_.size());
    }
    // The old rows are freed here, outside the lock, where no reader waits for them.
    rows = {};
    tell({TableChange::Kind::reset, 0, count});
}

void MemoryTable::removeRow(int row) {
    int count;
    {
        Hold hold(lock_);
        if (!hasRow(row))
            return;
        rows_.erase(rows_.begin() + row);
        count = int(rows_.size());
    }
    tell({TableChange::Kind::removed, row, count});
}

void MemoryTable::setObserver(std::function<void(const TableChange&)> observer) {
    // Unlike the other members that touch shared state, this assignment takes no lock.
    observer_ = std::move(observer);
}

void MemoryTable::tell(const TableChange& change) const {
    if (observer_)
        observer_(change);
}

} // namespace tarnwick
