#pragma once
// The lists of overlay files shown on the chart (KMZ archives, shape files): a dialog to add and
// remove files, and the two entry points the Overlays menu calls. OK saves the list in its
// ".FLS" settings file and reads the listed files again.

#include <string>
#include <vector>

#include "controls/ColourDialogEx.h"

class CFileList;
class CKMLFileList;
class CShapeFileList;
class QHBoxLayout;
class QListWidget;
class QPushButton;

// Saves the entries as the list's ".FLS" file (one section named after the list). False when it
// could not be saved.
[[nodiscard]] bool SaveFileListEntries(const std::string& settingsName, const std::vector<std::string>& entries);

class COverlayFileListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // `title` is the caption; the dialog edits a copy of the list's entries.
    COverlayFileListDlg(const CFileList& files, const QString& title, QWidget* parent = nullptr);

    // Adds a file (not twice); removes the entry at a row.
    void AddFile(const std::string& path);
    void RemoveRow(int row);
    const std::vector<std::string>& Entries() const { return entries_; }
    QListWidget* List() const { return list_; }

protected:
    // A button beside "Add" and "Remove".
    QPushButton* AddButton(const QString& text);

private:
    void Browse();
    void Show();

    const CFileList& files_;
    std::vector<std::string> entries_;
    QListWidget* list_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
};

// Reads the archives of "KMZ Files" again and says, one box each, what was refused: an archive
// not shown, or shown without some of its entries. The start and the Overlays menu both read
// the list through it. True when at least one archive is shown.
bool ReadKmlOverlays(CKMLFileList& list, QWidget* parent);

// The Overlays menu's "Load and Display" of KMZ files and "Display Shape Files": the dialog on
// the list; OK saves it and reads the files again. True when the list was changed (the views are
// then redrawn in full).
bool KMLLoad(QWidget* mainWindow, CKMLFileList& list);
bool ShapeLoad(QWidget* mainWindow, CShapeFileList& list);
