#include "platform/list_view.h"

#include "platform/text_conversion.h"
#include "platform/win32.h"
#include "platform/window.h"
#include "storage/memory_table.h"

#include <commctrl.h>

#include <algorithm>

namespace tarnwick::platform {

ListView::~ListView() {
    if (table_)
        table_->setObserver({});
}

bool ListView::create(Window& parent, const ControlArgs& args,
                      const std::vector<ListColumn>& columns, MemoryTable& table) {
    const int id = parent.addCommandHandler([](int) {});
    parent.addNotifyHandler(id, [this](const void* header) { return notify(header); });
    if (!createChild(parent, WC_LISTVIEWW,
                     WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA, WS_EX_CLIENTEDGE,
                     args, id))
        return false;
    SendMessageW(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    DpiLayout& layout = parent.layout();
    std::vector<int> widths;
    for (const ListColumn& column : columns) {
        std::wstring title = widen(column.title);
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        lvc.fmt = column.alignment == ColumnAlignment::centre ? LVCFMT_CENTER : LVCFMT_LEFT;
        lvc.cx = layout.scale(column.width);
        lvc.pszText = title.data();
        SendMessageW(handle(), LVM_INSERTCOLUMNW, WPARAM(widths.size()), LPARAM(&lvc));
        widths.push_back(column.width);
    }
    // Column widths are given at 96 DPI like every other size.
    layout.onRescaled([list = handle(), widths, &layout] {
        for (size_t i = 0; i < widths.size(); ++i)
            SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(i), LPARAM(layout.scale(widths[i])));
    });
    table_ = &table;
    table.setObserver([this](const TableChange& change) { follow(change); });
    SendMessageW(handle(), LVM_SETITEMCOUNT, WPARAM(table.rowCount()), 0);
    return true;
}

int ListView::rowCount() const {
    return table_->rowCount();
}

int ListView::columnCount() const {
    return table_->columnCount();
}

std::string ListView::cellText(int row, int column) const {
    return table_->cellText(row, column);
}

int32_t ListView::itemValue(int row) const {
    return table_->itemValue(row);
}

void ListView::removeAllRows() {
    table_->removeAllRows();
}

int ListView::appendRow(const std::string& firstCell, const RowHead& head) {
    return table_->appendRow(firstCell, head);
}

void ListView::setCellText(int row, int column, const std::string& text) {
    table_->setCellText(row, column, text);
}

void ListView::replaceRows(TableRows rows) {
    table_->replaceRows(std::move(rows));
}

int ListView::selectedRow() const {
    return int(SendMessageW(handle(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void ListView::removeRow(int row) {
    table_->removeRow(row);
}

void ListView::selectRow(int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(handle(), LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
}

// Every message goes to the control's own thread, which may be another one; the table's lock
// is not held meanwhile, so the control may ask for cells while it follows.
void ListView::follow(const TableChange& change) {
    switch (change.kind) {
    case TableChange::Kind::reset:
        // Drops the selection with the rows, as removing every item did.
        SendMessageW(handle(), LVM_DELETEALLITEMS, 0, 0);
        SendMessageW(handle(), LVM_SETITEMCOUNT, WPARAM(change.rowCount), 0);
        break;
    case TableChange::Kind::appended:
        SendMessageW(handle(), LVM_SETITEMCOUNT, WPARAM(change.rowCount),
                     LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        break;
    case TableChange::Kind::removed:
        // The control drops the row's selection and moves the selection of the rows below up.
        SendMessageW(handle(), LVM_DELETEITEM, WPARAM(change.row), 0);
        break;
    case TableChange::Kind::cellChanged:
        SendMessageW(handle(), LVM_REDRAWITEMS, WPARAM(change.row), LPARAM(change.row));
        break;
    }
}

void ListView::fillItem(void* record) const {
    auto& item = *static_cast<LVITEMW*>(record);
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring text = widen(table_->cellText(item.iItem, item.iSubItem));
        const size_t units = std::min(text.size(), size_t(item.cchTextMax - 1));
        std::copy_n(text.data(), units, item.pszText);
        item.pszText[units] = L'\0';
    }
    if (item.mask & LVIF_INDENT)
        item.iIndent = item.iSubItem == 0 ? table_->indent(item.iItem) : 0;
    if (item.mask & LVIF_PARAM)
        item.lParam = table_->itemValue(item.iItem);
}

intptr_t ListView::notify(const void* header) {
    const auto* nm = static_cast<const NMHDR*>(header);
    switch (nm->code) {
    case LVN_GETDISPINFOW:
        fillItem(&reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(nm))->item);
        break;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(nm);
        if ((change->uChanged & LVIF_STATE) &&
            ((change->uOldState ^ change->uNewState) & (LVIS_FOCUSED | LVIS_SELECTED)) &&
            onFocusedRowChanged)
            onFocusedRowChanged();
        break;
    }
    case LVN_ODSTATECHANGED: {
        // A range of rows changed state at once, as a shift-click makes it.
        const auto* change = reinterpret_cast<const NMLVODSTATECHANGE*>(nm);
        if (((change->uOldState ^ change->uNewState) & (LVIS_FOCUSED | LVIS_SELECTED)) &&
            onFocusedRowChanged)
            onFocusedRowChanged();
        break;
    }
    case NM_DBLCLK:
        if (onDoubleClick)
            onDoubleClick(reinterpret_cast<const NMITEMACTIVATE*>(nm)->iItem);
        break;
    case NM_RCLICK:
        if (onRightClick)
            onRightClick(reinterpret_cast<const NMITEMACTIVATE*>(nm)->iItem);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace tarnwick::platform
