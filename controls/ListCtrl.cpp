/*
 * Implements a report list as a table view over a model that keeps its texts as Windows-1252
 * strings. The list edits the model's rows and columns directly and tells the view through begin
 * and end calls or RowsChanged. Colour settings are fields of the list that reach the cells when
 * UpdateColours copies them into the model. An edit runs from a click through EditCell and an
 * editor widget to EndEdit, where the list and then its parent may refuse the text. The sorts
 * compute an order of row indices, which ApplyOrder carries out in one move.
 */
#include "controls/ListCtrl.h"

#include "controls/EditAngle.h"
#include "controls/InPlaceEdit.h"
#include "controls/ListCsv.h"
#include "foundation/NumberText.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <algorithm>
#include <numeric>
#include <functional>

// ---- Model --------------------------------------------------------------------------------

int CListModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children; a count under a valid parent would make the table look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size()) || index.column() >= static_cast<int>(columns.size()))
        return {};
    const Row& row = rows[static_cast<std::size_t>(index.row())];
    const Column& column = columns[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const std::size_t k = static_cast<std::size_t>(index.column());
        // A row may hold fewer cells than there are columns; the missing ones show as empty.
        return k < row.cells.size() ? platform::qt::FromWindows1252(row.cells[k]) : QString();
    }
    case Qt::TextAlignmentRole: {
        // The low two bits hold the alignment: 1 is right, 2 is centred, 0 and 3 are left.
        const int f = column.format & 3;
        return QVariant::fromValue(Qt::AlignVCenter | (f == 1 ? Qt::AlignRight : f == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // A copy of the settings shared by the list, completed with the facts of this cell;
        // ListCellColour settles the background and the text colour from it together.
        ListCellState s = colours;
        s.column = index.column();
        s.columnData = column.data;
        s.isHighlighted = index.row() == highlightedItem;
        s.itemData = row.data;
        s.image = row.image;
        s.row = index.row();
        const ListCellColours c = ListCellColour(s);
        return QBrush(platform::qt::ToQColor(role == Qt::BackgroundRole ? c.background : c.text));
    }
    case Qt::DecorationRole: {
        const std::size_t k = static_cast<std::size_t>(index.column());
        if (!cellImageList || k >= row.cellImages.size())
            return {};
        const int image = row.cellImages[k];
        // An index below 0 or past the end means no image, so rows may carry numbers the current
        // image list does not have.
        if (image < 0 || image >= static_cast<int>(cellImageList->size()))
            return {};
        return (*cellImageList)[static_cast<std::size_t>(image)];
    }
    case Qt::CheckStateRole:
        // An empty answer for the other columns keeps the view from drawing a box there.
        if (checkBoxes && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the view would draw the box but ignore clicks on it.
    if (checkBoxes && index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool CListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only ticks arrive this way, from the user's click or from SetCheck; texts are written by
    // SetItemText.
    if (role != Qt::CheckStateRole || !checkBoxes || !index.isValid() || index.column() != 0 ||
        index.row() >= static_cast<int>(rows.size()))
        return false;
    // Anything but a full tick, such as a partial one, is stored as not ticked.
    rows[static_cast<std::size_t>(index.row())].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return platform::qt::FromWindows1252(columns[static_cast<std::size_t>(section)].title);
    return {};
}

void CListModel::RowsChanged(int first, int last)
{
    // Without columns there is no valid index to report, and an empty list comes here as rows 0 to
    // -1.
    if (columns.empty() || first > last)
        return;
    emit dataChanged(index(first, 0), index(last, static_cast<int>(columns.size()) - 1));
}

// ---- List ---------------------------------------------------------------------------------

CMyListCtrl::CMyListCtrl(QWidget* parent)
    : QTableView(parent), model_(new CListModel(this)), header_(new CMyHeaderCtrl(this))
{
    setHorizontalHeader(header_);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view must not open editors of its own; EditCell creates them instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for the rows, which paintEvent relies on when it lays out the stripes.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    SetColourScheme(colourScheme);
}

CMyListCtrl::~CMyListCtrl()
{
    // Every report list writes its record, under its control id (0 when it has none).
    // A failed save is said once per file and run by the writer (CloseSettings).
    static_cast<void>(WriteListColumnState(controlId_, GetColumnCount()));
}

bool CMyListCtrl::SetColourScheme(int scheme)
{
    // The look-up fills a local value, so an unknown scheme leaves the present colours and scheme
    // number untouched.
    ListSchemeColours c;
    if (!ListColourScheme(scheme, night, c))
        return false;
    scheme_ = c;
    colourScheme = scheme;
    header_->SetColours(c.headerBackground, c.headerText);
    // The palette serves what the view draws by itself; the cells ask the model, which
    // UpdateColours brings up to date.
    QPalette p = palette();
    p.setColor(QPalette::Base, platform::qt::ToQColor(c.listBackground));
    p.setColor(QPalette::Text, platform::qt::ToQColor(c.listText));
    setPalette(p);
    UpdateColours();
    return true;
}

// Copies the colour fields of the list into the model. A change to a field such as highlightedItem
// or alternateRowColour shows only after this has run.
void CMyListCtrl::UpdateColours()
{
    ListCellState& s = model_->colours;
    s.listBackground = scheme_.listBackground;
    s.listText = scheme_.listText;
    s.columnColours = columnColours;
    s.highlightBackground = highlightRowBackground;
    s.highlightText = highlightRowText;
    s.rowsByItemData = rowsByItemData;
    s.image1RowColour = image1RowColour;
    s.alternateRowColour = alternateRowColour;
    model_->highlightedItem = highlightedItem;
    model_->RowsChanged(0, GetItemCount() - 1);
    // RowsChanged covers the cells only; the strips that paintEvent draws beside and below them
    // need a repaint of the whole viewport.
    viewport()->update();
}

int CMyListCtrl::AddColumn(const std::string& title, int format, int width, int position)
{
    const int index = GetColumnCount();
    // A position below 0 or past the end appends: in a list of 3 columns both -1 and 7 give index
    // 3.
    const int at = position < 0 || position > index ? index : position;
    model_->beginInsertColumns({}, at, at);
    model_->columns.insert(model_->columns.begin() + at, CListModel::Column{title, format & 3, 0});
    // The cells from this position on move along with their columns. A row that ends before it has
    // nothing to move, and its missing cells go on reading as empty.
    for (CListModel::Row& row : model_->rows)
        if (static_cast<int>(row.cells.size()) >= at)
            row.cells.insert(row.cells.begin() + at, std::string());
    model_->endInsertColumns();
    // A negative width asks for the width of the title, with a run of blanks and 14 pixels added
    // as padding.
    if (width < 0) {
        const QFontMetrics m(horizontalHeader()->font());
        width = m.horizontalAdvance(platform::qt::FromWindows1252(title)) + m.horizontalAdvance(QStringLiteral("        ")) + 14;
    }
    setColumnWidth(at, width);
    FitHeaderToTitles();
    return at;
}

void CMyListCtrl::FitHeaderToTitles()
{
    // The header is as tall as the title with the most lines (LF-separated), at least one.
    int lines = 1;
    for (const CListModel::Column& c : model_->columns)
        lines = std::max(lines, static_cast<int>(std::count(c.title.begin(), c.title.end(), '\n')) + 1);
    const QFontMetrics m(horizontalHeader()->font());
    // Two lines with a spacing of 16 pixels give 2 * 16 + 8 = 40.
    horizontalHeader()->setFixedHeight(lines * m.lineSpacing() + 8);
}

void CMyListCtrl::SetColumnColour(int column, std::uint32_t colour)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    model_->columns[static_cast<std::size_t>(column)].data = colour;
    // This turns column colours on for the list as a whole, not just for this column.
    columnColours = true;
    UpdateColours();
}

int CMyListCtrl::InsertItem(int item, const std::string& text)
{
    // Out-of-range positions are moved to the nearest end: in a list of 4 rows, -5 inserts at 0
    // and 99 at 4.
    const int at = std::clamp(item, 0, GetItemCount());
    model_->beginInsertRows({}, at, at);
    CListModel::Row row;
    // At least one cell, so the text has a place even while the list has no columns.
    row.cells.assign(static_cast<std::size_t>(std::max(GetColumnCount(), 1)), std::string());
    row.cells[0] = text;
    model_->rows.insert(model_->rows.begin() + at, std::move(row));
    model_->endInsertRows();
    return at;
}

bool CMyListCtrl::SetItemText(int item, int column, const std::string& text)
{
    if (item < 0 || item >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return false;
    auto& cells = model_->rows[static_cast<std::size_t>(item)].cells;
    // A row set through SetRows can be short; it grows just far enough to hold this column.
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    model_->RowsChanged(item, item);
    return true;
}

std::string CMyListCtrl::GetItemText(int item, int column) const
{
    if (item < 0 || item >= GetItemCount() || column < 0)
        return {};
    // An empty result stands alike for an empty cell, a missing cell and an index out of range.
    const auto& cells = model_->rows[static_cast<std::size_t>(item)].cells;
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
}

bool CMyListCtrl::SetItemData(int item, std::uint32_t data)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    model_->rows[static_cast<std::size_t>(item)].data = data;
    // The item data can enter the cell colours, so the row has to be drawn again.
    model_->RowsChanged(item, item);
    return true;
}

std::uint32_t CMyListCtrl::GetItemData(int item) const
{
    return item >= 0 && item < GetItemCount() ? model_->rows[static_cast<std::size_t>(item)].data : 0;
}

void CMyListCtrl::SetImageList(const ListImageList* images)
{
    // Only the pointer is kept, so the images must outlive their use by this list.
    model_->cellImageList = images;
    model_->Reset();
}

bool CMyListCtrl::SetItemImage(int item, int image)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    // This number belongs to the whole row and feeds its colour; the pictures in the cells come
    // from cellImages.
    model_->rows[static_cast<std::size_t>(item)].image = image;
    model_->RowsChanged(item, item);
    return true;
}

void CMyListCtrl::DeleteAllItems()
{
    // A reset, unlike a mere change of data, also makes the view drop its selection and current
    // item, whose rows are gone.
    model_->beginResetModel();
    model_->rows.clear();
    model_->endResetModel();
}

void CMyListCtrl::DeleteAllColumns()
{
    model_->beginResetModel();
    model_->rows.clear();
    model_->columns.clear();
    model_->endResetModel();
    FitHeaderToTitles();
}

// Replaces the whole contents with one reset instead of a signal for each row. The selection is
// lost, and rows with fewer cells than columns are accepted.
void CMyListCtrl::SetRows(std::vector<CListModel::Row> rows)
{
    model_->beginResetModel();
    model_->rows = std::move(rows);
    model_->endResetModel();
}

void CMyListCtrl::SetCheckBoxes(bool on)
{
    if (model_->checkBoxes == on)
        return;
    // The ticks themselves stay in the rows, so they show again when the boxes are turned back on.
    model_->checkBoxes = on;
    model_->RowsChanged(0, GetItemCount() - 1);
}

bool CMyListCtrl::SetCheck(int item, bool checked)
{
    if (!model_->checkBoxes || item < 0 || item >= GetItemCount())
        return false;
    // Going through setData gives the view the same notice as a click by the user.
    return model_->setData(model_->index(item, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool CMyListCtrl::GetCheck(int item) const
{
    // While the boxes are off, a tick still stored in the row reads as false.
    return model_->checkBoxes && item >= 0 && item < GetItemCount() && model_->rows[static_cast<std::size_t>(item)].checked;
}

int CMyListCtrl::GetSelectedItems(std::vector<int>& items) const
{
    items.clear();
    for (const QModelIndex& index : selectionModel()->selectedRows())
        items.push_back(index.row());
    // The selection model reports rows in no promised order; callers get them ascending, for
    // instance 2, 5, 9.
    std::sort(items.begin(), items.end());
    return static_cast<int>(items.size());
}

int CMyListCtrl::ClearSelection()
{
    // This drops the current item along with the selection, so the next plain click on a row
    // counts as its first and opens no editor. The result is the number of items in the list, not
    // of those deselected.
    selectionModel()->clear();
    return GetItemCount();
}

void CMyListCtrl::SelectItem(int item, bool select)
{
    if (item < 0 || item >= GetItemCount())
        return;
    const QModelIndex index = model_->index(item, 0);
    if (select) {
        // Select adds the row to those already selected; ClearSelection has to come first when
        // only this one is wanted.
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current item without disturbing the selection just made.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index, QAbstractItemView::EnsureVisible);
    } else {
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        // A deselected row must not stay current, or the next click on it would open an editor at
        // once.
        if (selectionModel()->currentIndex().row() == item)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    setFocus();
}

void CMyListCtrl::AutoSizeColumns(bool fill)
{
    // Drawing is held back until the end, so the columns do not resize one by one on screen.
    setUpdatesEnabled(false);
    int sum = 0;
    const int columns = GetColumnCount();
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    for (int k = 0; k < columns; ++k) {
        // The widest cell (rows beyond the first thousand are sampled evenly, so a long list
        // sizes as quickly as a short one).
        int contents = 0;
        const int rows = GetItemCount();
        // Up to 1999 rows the step is 1 and each cell is measured. With 5500 rows it is 5, so 1100
        // cells are measured and a wider one between them can be missed.
        const int step = std::max(1, rows / 1000);
        for (int r = 0; r < rows; r += step)
            contents = std::max(contents, cellMetrics.horizontalAdvance(platform::qt::FromWindows1252(GetItemText(r, k))));
        contents += 12;
        const std::string& title = model_->columns[static_cast<std::size_t>(k)].title;
        int header = 0;
        // A title can have several lines, and the widest of them counts.
        for (const QString& line : platform::qt::FromWindows1252(title).split(QLatin1Char('\n')))
            header = std::max(header, headerMetrics.horizontalAdvance(line));
        header = std::max(header + 12, contents);
        // ListTitleWidth may change the width asked for the title, but the column stays wide
        // enough for the measured cells.
        const int width = std::max(contents, ListTitleWidth(title, header));
        setColumnWidth(k, width);
        sum += width;
    }
    // Only space left over is handed out: a viewport of 500 pixels and columns totalling 420 widen
    // the last one by 80, while columns that overflow stay as they are.
    const int rest = viewport()->width() - sum;
    if (fill && columns > 0 && rest > 0)
        setColumnWidth(columns - 1, columnWidth(columns - 1) + rest);
    setUpdatesEnabled(true);
}

void CMyListCtrl::RenumberItems()
{
    // In this mode the item data feeds the row colours, so overwriting it with positions would
    // change how the rows look.
    if (rowsByItemData)
        return;
    for (std::size_t i = 0; i < model_->rows.size(); ++i)
        model_->rows[i].data = static_cast<std::uint32_t>(i);
}

// Rearranges the rows so that order[0] names the old row that comes first. The order must hold
// each row index exactly once: rows are moved out, so a repeated index would yield an emptied row
// and an omitted one would lose its row.
void CMyListCtrl::ApplyOrder(const std::vector<std::size_t>& order)
{
    emit model_->layoutAboutToBeChanged();
    std::vector<CListModel::Row> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(model_->rows[i]));
    model_->rows = std::move(sorted);
    emit model_->layoutChanged();
}

// Sorts by a comparison that answers below 0 when its first row belongs before its second. Rows
// that compare equal keep their present order.
void CMyListCtrl::SortItems(const std::function<int(const CListModel::Row&, const CListModel::Row&)>& compare)
{
    // The rows are ordered through their indices and moved once.
    std::vector<std::size_t> order(model_->rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only indices move here, so the comparison can read the rows in place.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return compare(model_->rows[a], model_->rows[b]) < 0; });
    ApplyOrder(order);
}

namespace {

// Returns a reference so that no text is copied. The shared empty string stands in for a missing
// cell or a negative column and lives long enough to be referred to.
const std::string& Cell(const CListModel::Row& row, int column)
{
    static const std::string empty;
    return column >= 0 && column < static_cast<int>(row.cells.size()) ? row.cells[static_cast<std::size_t>(column)] : empty;
}

}  // namespace

// Sorts by byte values, so "10" comes before "9" and "Z" before "a".
void CMyListCtrl::SortByText()
{
    const int c = sort.column;
    const bool up = sort.ascending;
    // These views point into the rows' own strings and hold only until ApplyOrder moves the rows.
    std::vector<std::string_view> keys(model_->rows.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = Cell(model_->rows[i], c);
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Descending order swaps the operands rather than negating the result. A negated test
        // would call equal texts less than each other, which the sort does not allow.
        return up ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    ApplyOrder(order);
}

void CMyListCtrl::SortByKeys(const std::function<double(const std::string&)>& key)
{
    // Each cell is read once, not once per comparison.
    const int c = sort.column;
    const bool up = sort.ascending;
    std::vector<double> keys(model_->rows.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = key(Cell(model_->rows[i], c));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The direction goes into the comparison itself, and equal keys keep their order whichever way
    // the list is sorted.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return CompareListNumbers(keys[a], keys[b], up) < 0; });
    ApplyOrder(order);
}

// Sorts by the parsed value, where 9 comes before 10 although their texts compare the other way
// round.
void CMyListCtrl::SortByNumber()
{
    SortByKeys([](const std::string& text) { return ParseDoublePrefix(text); });
}

void CMyListCtrl::SortByLatitude()
{
    SortByKeys([](const std::string& text) { return ParseAngleText(text, ANGLE_LATITUDE); });
}

void CMyListCtrl::SortByLongitude()
{
    SortByKeys([](const std::string& text) { return ParseAngleText(text, ANGLE_LONGITUDE); });
}

ListPrintData CMyListCtrl::PrintData() const
{
    ListPrintData data;
    // The same alignment codes as in the model; AddColumn has already cut them to two bits.
    for (const CListModel::Column& c : model_->columns)
        data.columns.push_back({c.title, c.format == 1 ? PrintAlign::Right : c.format == 2 ? PrintAlign::Centre : PrintAlign::Left});
    for (const CListModel::Row& row : model_->rows) {
        // Each row is brought to exactly the number of columns: missing cells become empty and
        // surplus ones are left out.
        std::vector<std::string> cells(model_->columns.size());
        for (std::size_t k = 0; k < cells.size() && k < row.cells.size(); ++k)
            cells[k] = row.cells[k];
        data.rows.push_back(std::move(cells));
    }
    data.gridLines = gridLines;
    return data;
}

bool CMyListCtrl::Print(QPrinter& printer, int fromPage, int toPage, int copies, bool collate,
                        const std::string& documentName, const std::vector<std::string>& titles) const
{
    return PrintList(printer, PrintData(), fromPage, toPage, copies, collate, documentName, titles);
}

bool CMyListCtrl::ExportToCSV(const std::string& path, bool* refused) const
{
    // The export shares the rows prepared for printing, so short rows come out padded to full
    // width; the column titles are not passed on.
    return ExportRowsToCsv(path, PrintData().rows, refused);
}

bool CMyListCtrl::HasColumn(const std::vector<int>& list, int column) const
{
    return std::find(list.begin(), list.end(), column) != list.end();
}

namespace {

// Ends an editor over a cell: Escape, Return, and the focus going elsewhere (not to the
// editor's own drop-down) each call their action once the key or the focus change arrives.
class CellEditorEnds : public QObject {
public:
    CellEditorEnds(QWidget* editor, std::function<void()> escape, std::function<void()> enter,
                   std::function<void()> focusLost)
        : QObject(editor), escape_(std::move(escape)), return_(std::move(enter)), focusLost_(std::move(focusLost))
    {
        // The filter is a child of the editor it watches and is deleted together with it.
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // An empty action leaves the key to the editor. The actions dispose of the editor with
            // deleteLater, so this child of it still exists when they return.
            if (key == Qt::Key_Escape && escape_) {
                escape_();
                return true;
            }
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && return_) {
                return_();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Opening the drop-down list takes the focus into the list's own popup.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && focusLost_) focusLost_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> escape_, return_, focusLost_;
};

}  // namespace

// Puts away the given editor without writing to the cell. It acts only on the current editor, so a
// late call for one that has already ended does nothing.
void CMyListCtrl::CloseEditor(QWidget* editor)
{
    if (!editor || editor_ != editor) return;
    editing = false;
    // Cleared before hide(), because hiding a focused editor sends a focus-out event whose action
    // calls this method again.
    editor_.clear();
    editor->hide();
    // The call may come from within the editor's own event handling, so the deletion has to wait
    // for the event loop.
    editor->deleteLater();
}

bool CMyListCtrl::ShowCombo(int item, int column, const std::string& cellText)
{
    std::vector<std::string> choices;
    // Row and column share one number: row 3, column 2 gives 3 * 65536 + 2 = 196610. The column
    // must therefore stay below 65536.
    const std::uintptr_t cell = static_cast<std::uintptr_t>(item) * 65536u + static_cast<std::uintptr_t>(column);
    // The receiver fills the local vector through its address, so the choices must be complete
    // when the call returns.
    platform::qt::SendRegisteredMessage(this, UM_LIST_SET_ITEMS, cell, reinterpret_cast<std::intptr_t>(&choices));
    // The parent is asked even when the list has supplied choices, and works on the same vector.
    if (parentWidget())
        platform::qt::SendRegisteredMessage(parentWidget(), UM_LIST_SET_ITEMS, cell, reinterpret_cast<std::intptr_t>(&choices));
    const ListImageList* images = nullptr;
    platform::qt::SendRegisteredMessage(this, UM_LIST_IMAGE_LIST, cell, reinterpret_cast<std::intptr_t>(&images));
    // Unlike the choices, the images are asked of the parent only when the list itself gave none.
    if (!images && parentWidget())
        platform::qt::SendRegisteredMessage(parentWidget(), UM_LIST_IMAGE_LIST, cell, reinterpret_cast<std::intptr_t>(&images));
    // Without choices, or in a column narrower than 10 pixels, no editor opens and EditCell
    // returns false.
    if (choices.empty() || columnWidth(column) < 10)
        return false;
    // Each choice shows the image of its own index when the receiver gave images.
    const bool withImages = images && !images->empty();
    auto* combo = new QComboBox(viewport());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const QString text = platform::qt::FromWindows1252(choices[i]);
        if (withImages && i < images->size())
            combo->addItem((*images)[i], text);
        else
            combo->addItem(text);
    }
    // The cell's own entry, else the first that begins with the cell's text.
    int selected = -1;
    for (std::size_t i = 0; i < choices.size() && selected < 0; ++i)
        if (choices[i] == cellText)
            selected = static_cast<int>(i);
    // Runs only when no entry was equal: the text "No" then picks "North". An empty cell text
    // matches the first entry.
    for (std::size_t i = 0; i < choices.size() && selected < 0; ++i)
        if (choices[i].compare(0, cellText.size(), cellText) == 0)
            selected = static_cast<int>(i);
    combo->setCurrentIndex(selected);
    combo->setMaxVisibleItems(std::min(static_cast<int>(choices.size()), 11));
    combo->setGeometry(visualRect(model_->index(item, column)));
    QPointer<CMyListCtrl> self(this);
    // Each callback checks that the list still exists and that this combo box is still its editor,
    // so a signal that comes late changes nothing.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [self, combo, item, column, cellText, withImages](int index) {
        if (!self || self->editor_ != combo)
            return;
        self->EndEdit(item, column, cellText, platform::qt::ToWindows1252(combo->itemText(index)), false,
                      withImages ? index : -1);
    });
    // Escape keeps the cell's text (the owner is asked with it, as after any edit), Return takes
    // the entry shown, and the focus going elsewhere closes the list without a change.
    new CellEditorEnds(
        combo,
        [self, combo, item, column, cellText] {
            if (self && self->editor_ == combo) self->EndEdit(item, column, cellText, std::nullopt, false);
        },
        [self, combo, item, column, cellText, withImages] {
            if (!self || self->editor_ != combo) return;
            // With no entry chosen the index is -1 and no text is passed, which keeps the old text
            // just as Escape does.
            const int index = combo->currentIndex();
            self->EndEdit(item, column, cellText,
                          index < 0 ? std::optional<std::string>() : platform::qt::ToWindows1252(combo->itemText(index)),
                          false, withImages ? index : -1);
        },
        [self, combo] {
            if (self) self->CloseEditor(combo);
        });
    // Set before the combo box gets the focus, because the callbacks compare against it to know
    // whether they still apply.
    editor_ = combo;
    editing = true;
    combo->show();
    combo->setFocus();
    return true;
}

void CMyListCtrl::ShowButton(int item, int column)
{
    const QRect cell = visualRect(model_->index(item, column));
    auto* button = new QToolButton(viewport());
    button->setText(QStringLiteral("..."));
    button->setAutoRaise(true);
    // A square as high as the row at the cell's right end: a right edge of 199 and a height of 20
    // put its left side at 180.
    button->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    buttonItem = item;
    buttonColumn = column;
    QPointer<CMyListCtrl> self(this);
    // The click changes no cell here; it only tells the parent which one was meant.
    connect(button, &QToolButton::clicked, this, [self, item, column] {
        if (self && self->parentWidget())
            platform::qt::SendRegisteredMessage(self->parentWidget(), UM_LIST_BUTTON_PRESS, static_cast<std::uintptr_t>(item), column);
    });
    // The button goes with Escape or when the focus leaves it (the owner's own editor opening).
    const auto close = [self, button] {
        if (self) self->CloseEditor(button);
    };
    // No action is given for Return, so that key goes on to the button.
    new CellEditorEnds(button, close, nullptr, close);
    editor_ = button;
    button->show();
    button->setFocus();
}

// Opens the editor that suits the column and answers whether one was opened. Read-only columns are
// refused first; combo box and button columns then go their own way and are not put to the
// start-edit question.
bool CMyListCtrl::EditCell(int item, int column)
{
    if (item < 0 || item >= GetItemCount() || column < 0 || column >= GetColumnCount() || HasColumn(readOnlyColumns, column))
        return false;
    if (editor_)
        CloseEditor(editor_.data());
    // The cell is brought into view first, because the editor is placed on its visible rectangle.
    scrollTo(model_->index(item, column));
    if (HasColumn(comboColumns, column))
        return ShowCombo(item, column, GetItemText(item, column));
    if (HasColumn(buttonColumns, column)) {
        ShowButton(item, column);
        return true;
    }
    // The list, then its owner, may refuse the edit.
    bool allow = true;
    const std::uintptr_t cell = static_cast<std::uintptr_t>(item) * 65536u + static_cast<std::uintptr_t>(column);
    platform::qt::SendRegisteredMessage(this, UM_LIST_START_EDIT, cell, reinterpret_cast<std::intptr_t>(&allow));
    if (allow && parentWidget())
        platform::qt::SendRegisteredMessage(parentWidget(), UM_LIST_START_EDIT, cell, reinterpret_cast<std::intptr_t>(&allow));
    if (!allow)
        return false;

    // For a column named in several lists, latitude comes before longitude and both come before
    // numeric. A column in none of them gets an empty set, which admits free text.
    CBaseEdit* editor = nullptr;
    if (HasColumn(latitudeColumns, column))
        editor = new CEditLat;
    else if (HasColumn(longitudeColumns, column))
        editor = new CEditLon;
    else
        editor = new CInPlaceEdit(HasColumn(numericColumns, column) ? "0123456789.+-" : "");
    const std::string oldText = GetItemText(item, column);
    if (auto* angle = dynamic_cast<CEditAngle*>(editor)) {
        // The list's angle format with its default decimals and the default letters N and E.
        const int type = angle->angleType;
        angle->fixedMask.emplace(type, angleFormat, GetDefaultDecimals(type, angleFormat), type == ANGLE_LATITUDE ? 'N' : 'E');
        angle->SetAngle(ParseAngleText(oldText, type));
    }
    editor->inPlace = true;
    editor->editedItem = item;
    editor->editedColumn = column;
    // An angle editor starts from the text it formatted itself, the others from the cell's text as
    // it stands.
    editor->text = dynamic_cast<CEditAngle*>(editor) ? editor->WindowText() : oldText;
    QPointer<CMyListCtrl> self(this);
    // The old text travels with the callback, so EndEdit can restore it after an Escape or a
    // refusal.
    editor->onInPlaceEnd = [self, oldText](const InPlaceEditEnd& end) {
        if (self)
            self->EndEdit(end.item, end.column, oldText, end.text, end.itemParam == 1);
    };
    // The receivers asked above may have scrolled the list, so the cell is brought into view again
    // before its rectangle is taken.
    scrollTo(model_->index(item, column));
    editing = true;
    // Set before the editor is shown, so EndEdit finds it and can put it away whenever the edit
    // ends.
    editor_ = editor;
    editor->CreateInPlace(visualRect(model_->index(item, column)), viewport());
    return true;
}

void CMyListCtrl::EndEdit(int item, int column, const std::string& oldText, const std::optional<std::string>& text, bool byTab,
                          int image)
{
    editing = false;
    // As in CloseEditor, the pointer is emptied before hide(), so the focus leaving the editor
    // does not end the edit a second time.
    if (editor_) {
        QWidget* ended = editor_;
        editor_.clear();
        ended->hide();
        ended->deleteLater();
    }
    // Escape gives the old text back; the owner is asked all the same.
    const std::string value = text ? *text : oldText;
    SetItemText(item, column, value);
    // The image index is only reported: SetItemText changes the text alone, so a new picture in
    // the cell is up to the receiver.
    ListEditResult result{item, column, value, oldText, byTab, image};
    // The cell holds the new text; a receiver that answers -1 refuses it and the old text
    // comes back.
    std::intptr_t answer = platform::qt::SendRegisteredMessage(this, UM_LIST_VALIDATE, static_cast<std::uintptr_t>(controlId_),
                                                               reinterpret_cast<std::intptr_t>(&result));
    // A refusal by the list is final and the parent is not asked; otherwise the parent's answer
    // replaces the list's.
    if (answer != -1 && parentWidget())
        answer = platform::qt::SendRegisteredMessage(parentWidget(), UM_LIST_VALIDATE, static_cast<std::uintptr_t>(controlId_),
                                                     reinterpret_cast<std::intptr_t>(&result));
    if (answer == -1)
        SetItemText(item, column, oldText);
    setFocus();
}

void CMyListCtrl::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    // Read before the base class handles the press, which moves the focus to the clicked row. With
    // row 2 focused, a click on row 5 only selects it, and a second click there opens the editor.
    const int focusedBefore = currentIndex().row();
    QTableView::mousePressEvent(e);
    if (!index.isValid() || e->button() != Qt::LeftButton || !editLabels)
        return;
    // Shift and Ctrl clicks extend or alter the selection and so never start an edit.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    // Only a click on the item that already had the focus opens an editor; a click on a check
    // box only ticks it.
    if (index.row() != focusedBefore || OnCheckBox(index, e->position().toPoint()))
        return;
    EditCell(index.row(), index.column());
}

bool CMyListCtrl::OnCheckBox(const QModelIndex& index, const QPoint& point) const
{
    if (!model_->checkBoxes || index.column() != 0)
        return false;
    // The style decides where the box lies, so it gets an option prepared as for drawing. Without
    // HasCheckIndicator it would not count on a box in the cell.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = GetCheck(index.row()) ? Qt::Checked : Qt::Unchecked;
    // Only the right edge is tested, with 3 pixels to spare: a box ending at 18 takes clicks up to
    // 21 and all the space to its left, at any height in the row.
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    // The space around the box counts as the box too.
    return point.x() <= box.right() + 3;
}

void CMyListCtrl::paintEvent(QPaintEvent* e)
{
    // The parts of the client area no cell covers: column colour strips or row stripes.
    ListEraseLayout layout;
    layout.clientWidth = viewport()->width();
    layout.clientHeight = viewport()->height();
    for (int k = 0; k < GetColumnCount(); ++k) {
        // Positions are relative to the viewport and turn negative as the list scrolls, so the
        // strips move with their columns.
        layout.columnLefts.push_back(columnViewportPosition(k));
        layout.columnWidths.push_back(columnWidth(k));
        layout.columnData.push_back(model_->columns[static_cast<std::size_t>(k)].data);
    }
    layout.rowHeight = verticalHeader()->defaultSectionSize();
    // This too is negative once the list has scrolled down, which keeps the stripes below the last
    // row in step with the rows.
    layout.firstRowTop = GetItemCount() > 0 ? rowViewportPosition(0) : 0;
    QPainter painter(viewport());
    // The strips use the colours the model gives its cells, so both match where they meet; the
    // base class then paints the cells on top.
    for (const ListStrip& strip : ListEraseStrips(model_->colours, layout))
        painter.fillRect(QRect(strip.left, strip.top, strip.width, strip.height), platform::qt::ToQColor(strip.colour));
    // The base class opens its own painter on the same viewport, and only one may be active there
    // at a time.
    painter.end();
    QTableView::paintEvent(e);
}
