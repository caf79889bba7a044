#pragma once
// What the boundary sheet's "Marks" page does, without widgets: the table of a boundary's
// marks and its Add, Insert, Properties and Remove commands, each editing a mark through the
// mark dialog (given as a callback so the page tests headless).

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/ListMenuItem.h"

#include "libs/tessaly/Boundary.h"

class QWidget;

namespace tessaly {

class BoundaryMarksPage {
public:
    static constexpr int kTemplateId = 503;
    // Edits a mark in place; true on OK.
    using EditMark = std::function<bool(WptDef&)>;

    BoundaryMarksPage(CBoundary* boundary, EditMark edit) : m_boundary(boundary), m_edit(std::move(edit))
    {
        m_currentRow = boundary && boundary->GetSize() > 0 ? 0 : -1;
    }

    int CurrentRow() const { return m_currentRow; }
    void SetCurrentRow(int row) { m_currentRow = row; }
    // The window the "Remove" question belongs to (the page showing these marks).
    void SetQuestionParent(QWidget* parent) { m_questionParent = parent; }
    // Name, latitude, longitude in the user's style.
    std::vector<std::vector<std::string>> Rows() const;

    // A mark at 0, 0 named "BM<marks + 1>"; on OK appended and made current.
    bool Add();
    // Exactly one row selected (k): a mark "BM<k + 1>" at 0, 0; on OK inserted before row k,
    // the default names renumbered (which writes the boundary's files), row k current.
    bool Insert(const std::vector<int>& selected);
    // Exactly one row selected: its mark edited through a copy; on OK kept, the row current.
    bool Properties(const std::vector<int>& selected);
    // Asks "Do you want to delete Mark <name>" (one) or "... all selected marks" (several); on
    // yes removes them, renumbers (writing the files) and leaves no row current.
    bool Remove(const std::vector<int>& selected);
    // The context menu's items for this many selected rows.
    static std::vector<std::string> MenuItems(int selectedCount);
    // The same items with the commands they run.
    enum Command { kProperties = 1, kAdd, kInsert, kRemove, kExportCsv, kPrint };
    static std::vector<ListMenuItem> ContextMenu(int selectedCount);

private:
    CBoundary* m_boundary;
    EditMark m_edit;
    int m_currentRow = -1;
    QWidget* m_questionParent = nullptr;
};

}  // namespace tessaly
