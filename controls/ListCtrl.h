#pragma once
// The report list of the list dialogs and pages: columns added in one call, colour schemes
// with per-row and per-column colours, sorting by text, number, latitude or longitude,
// selection helpers, column auto-size, in-place editing of text, numeric, latitude and
// longitude cells negotiated with the owner through registered messages, printing and CSV
// export.
//
// Cells hold Windows-1252 text. The rows live in a table model of plain strings, so lists of
// 100,000 rows stay quick to fill, sort and paint.

#include "controls/ListHeader.h"
#include "controls/ListPrint.h"
#include "controls/ListRules.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/BaseEdit.h"
#include <QComboBox>
class QPrinter;
#include <QToolButton>

// What an ended in-place edit reports with UM_LIST_VALIDATE (lParam points at it).
struct ListEditResult {
    int item = 0;
    int column = 0;
    std::string text;     // the new text, already in the cell
    std::string oldText;  // the text before the edit
    bool endedByTab = false;
    int image = -1;       // a combo cell with images: the index of the chosen entry
};

// The images of a combo cell's choices, one per choice in order. UM_LIST_IMAGE_LIST carries a
// pointer to a `const ListImageList*` that is null on entry; a receiver may point it at a list
// of its own (read while the drop-down is made, not kept).
using ListImageList = std::vector<QIcon>;

class CListModel : public QAbstractTableModel {
public:
    struct Column {
        std::string title;
        int format = 0;            // 0 left, 1 right, 2 centre
        std::uint32_t data = 0;    // the header item's data (its colour when column colours are on)
    };
    struct Row {
        std::vector<std::string> cells;
        std::uint32_t data = 0;    // item data
        int image = 0;
        bool checked = false;      // its check box, on a list with check boxes
        std::vector<int> cellImages{};  // per column: index into the list's images, -1 none
    };

    explicit CListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::vector<Column> columns;
    std::vector<Row> rows;
    // The colour state the cells are drawn with (set by the list).
    ListCellState colours;
    int highlightedItem = -1;
    bool checkBoxes = false;  // a check box at the start of every row
    const ListImageList* cellImageList = nullptr;  // the icons Row::cellImages index (not owned)

    void Reset() { beginResetModel(); endResetModel(); }

private:
    friend class CMyListCtrl;

public:
    void RowsChanged(int first, int last);
};

class CMyListCtrl : public QTableView {
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);
    // Writes the column-state group of the list.
    ~CMyListCtrl() override;

    // Schemes 0-6; any other value changes nothing (false).
    bool SetColourScheme(int scheme);
    // Adds a column; width -1 takes the title's width. The new column's index.
    int AddColumn(const std::string& title, int format = 0, int width = -1, int position = -1);
    int GetColumnCount() const { return static_cast<int>(model_->columns.size()); }
    void SetColumnColour(int column, std::uint32_t colour);

    // Items.
    int InsertItem(int item, const std::string& text);
    bool SetItemText(int item, int column, const std::string& text);
    std::string GetItemText(int item, int column) const;
    int GetItemCount() const { return static_cast<int>(model_->rows.size()); }
    bool SetItemData(int item, std::uint32_t data);
    std::uint32_t GetItemData(int item) const;
    bool SetItemImage(int item, int image);
    // The icons the rows' cell images index (not owned; null for none).
    void SetImageList(const ListImageList* images);
    void DeleteAllItems();
    // Removes every row and every column (a list whose columns follow the data shown).
    void DeleteAllColumns();
    // Fills many rows at once (one model reset).
    void SetRows(std::vector<CListModel::Row> rows);

    // Check boxes at the start of each row (the user ticks them with a click or the space
    // bar); a row keeps its tick when the list is sorted.
    void SetCheckBoxes(bool on);
    bool HasCheckBoxes() const { return model_->checkBoxes; }
    bool SetCheck(int item, bool checked);
    bool GetCheck(int item) const;

    // Selection.
    int GetSelectedItems(std::vector<int>& items) const;
    int ClearSelection();
    void SelectItem(int item, bool select);

    // Column widths from the contents and titles; with `fill` the last column takes the rest
    // of the client width.
    void AutoSizeColumns(bool fill);

    // Item data becomes the row index (not while rows take their colour from their data,
    // which the numbers would overwrite); the sorts here need no numbering.
    // Sorting: RenumberItems, SetSortColumn, then SortItems with a comparison of two rows
    // (-1, 0, 1 for the sort column and direction).
    void RenumberItems();
    void SetSortColumn(int column) { sort.SetSortColumn(column); }
    void SortItems(const std::function<int(const CListModel::Row&, const CListModel::Row&)>& compare);
    void SortByText();
    // Sorts by a number read once from each cell of the sort column.
    void SortByKeys(const std::function<double(const std::string&)>& key);
    void SortByNumber();
    void SortByLatitude();
    void SortByLongitude();

    // Printing and CSV export of what the list shows.
    bool Print(QPrinter& printer, int fromPage, int toPage, int copies, bool collate, const std::string& documentName,
               const std::vector<std::string>& titles) const;
    // See ExportRowsToCsv: a refusal is said by the save, a failure by the caller.
    [[nodiscard]] bool ExportToCSV(const std::string& path, bool* refused = nullptr) const;
    ListPrintData PrintData() const;

    // Opens the in-place editor on a cell as a click on the focused item would (after the
    // owner's consent); true when an editor opened.
    bool EditCell(int item, int column);
    CBaseEdit* InPlaceEditor() const { return dynamic_cast<CBaseEdit*>(editor_.data()); }
    QComboBox* InPlaceCombo() const { return qobject_cast<QComboBox*>(editor_.data()); }
    QToolButton* InPlaceButton() const { return qobject_cast<QToolButton*>(editor_.data()); }

    CMyHeaderCtrl* Header() const { return header_; }
    int ControlId() const { return controlId_; }
    void SetControlId(int id) { controlId_ = id; }
    CListModel* Model() const { return model_; }
    // Applies the colour members to the cells (after the owner changed them).
    void UpdateColours();

    // Owner-set members.
    std::vector<int> numericColumns;
    std::vector<int> latitudeColumns;
    std::vector<int> longitudeColumns;
    std::vector<int> readOnlyColumns;
    std::vector<int> comboColumns;   // choices from UM_LIST_SET_ITEMS (lParam: std::vector<std::string>*)
    std::vector<int> buttonColumns;  // a "..." button; UM_LIST_BUTTON_PRESS (item, column) to the owner
    int buttonItem = -1;
    int buttonColumn = -1;
    // Cells open an editor on a second click only when the owner turns this on and answers
    // UM_LIST_START_EDIT and UM_LIST_VALIDATE (a report that nobody checks is not editable).
    bool editLabels = false;
    bool gridLines = false;
    bool rowsByItemData = false;
    std::uint32_t alternateRowColour = 0;
    std::uint32_t highlightRowBackground = 0;
    std::uint32_t highlightRowText = 0;
    std::uint32_t image1RowColour = 0;
    bool columnColours = false;
    int highlightedItem = -1;
    int angleFormat = 0;
    ListSortState sort;
    bool night = false;
    int colourScheme = 1;
    bool editing = false;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Puts the rows in the order of their old indices.
    void ApplyOrder(const std::vector<std::size_t>& order);
    void FitHeaderToTitles();
    bool ShowCombo(int item, int column, const std::string& cellText);
    // Closes an editor over a cell without a change (nothing when it is no longer the open one).
    void CloseEditor(QWidget* editor);
    void ShowButton(int item, int column);
    void EndEdit(int item, int column, const std::string& oldText, const std::optional<std::string>& text, bool byTab,
                 int image = -1);
    bool HasColumn(const std::vector<int>& list, int column) const;
    bool OnCheckBox(const QModelIndex& index, const QPoint& point) const;

    CListModel* model_;
    CMyHeaderCtrl* header_;
    ListSchemeColours scheme_;
    QPointer<QWidget> editor_;
    int controlId_ = 0;
};
