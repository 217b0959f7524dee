#include "storage/memory_table.h"

namespace tarnwick {

using Hold = std::lock_guard<std::mutex>;

namespace {

// Where the column's cell lies in a row's packed cells.
std::pair<size_t, size_t> cellSpan(const std::string& packed, int column) {
    size_t begin = 0;
    for (int c = 0; c < column; ++c)
        begin = packed.find('\0', begin) + 1;
    return {begin, packed.find('\0', begin)};
}

// A cell ends at its first zero byte, as it does in the list file.
std::string_view upToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

MemoryTable::StoredRow MemoryTable::packed(const TableRow& row) const {
    StoredRow stored{row.head, {}};
    for (int c = 0; c < columns_; ++c) {
        if (size_t(c) < row.cells.size())
            stored.cells += upToZero(row.cells[size_t(c)]);
        stored.cells += '\0';
    }
    stored.cells.shrink_to_fit();
    return stored;
}

MemoryTable::MemoryTable(const MemoryTable& other) : columns_(other.columns_) {
    Hold hold(other.lock_);
    rows_ = other.rows_;
}

int MemoryTable::rowCount() const {
    Hold hold(lock_);
    return int(rows_.size());
}

bool MemoryTable::hasRow(int row) const {
    return row >= 0 && size_t(row) < rows_.size();
}

bool MemoryTable::hasCell(int row, int column) const {
    return hasRow(row) && column >= 0 && column < columns_;
}

std::string MemoryTable::cellText(int row, int column) const {
    Hold hold(lock_);
    if (!hasCell(row, column))
        return {};
    const std::string& cells = rows_[size_t(row)].cells;
    const auto [begin, end] = cellSpan(cells, column);
    return cells.substr(begin, end - begin);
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
    TableChange change{TableChange::Kind::appended, 0, 0};
    {
        StoredRow row = packed({head, {firstCell}});
        Hold hold(lock_);
        rows_.push_back(std::move(row));
        change.rowCount = int(rows_.size());
        change.row = change.rowCount - 1;
    }
    tell(change);
    return change.row;
}

void MemoryTable::setCellText(int row, int column, const std::string& text) {
    int count;
    {
        Hold hold(lock_);
        if (!hasCell(row, column))
            return;
        std::string& cells = rows_[size_t(row)].cells;
        const auto [begin, end] = cellSpan(cells, column);
        const std::string_view cell = upToZero(text);
        if (std::string_view(cells).substr(begin, end - begin) == cell)
            return;
        cells.replace(begin, end - begin, cell);
        count = int(rows_.size());
    }
    tell({TableChange::Kind::cellChanged, row, count});
}

void MemoryTable::replaceRows(TableRows rows) {
    std::vector<StoredRow> stored;
    stored.reserve(rows.size());
    for (const TableRow& row : rows)
        stored.push_back(packed(row));
    rows = {};
    int count;
    {
        Hold hold(lock_);
        rows_.swap(stored);
        count = int(rows_.size());
    }
    // The old rows are freed here, outside the lock, where no reader waits for them.
    stored = {};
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
    observer_ = std::move(observer);
}

void MemoryTable::tell(const TableChange& change) const {
    if (observer_)
        observer_(change);
}

} // namespace tarnwick
