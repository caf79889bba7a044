/*
 * Lets the user edit a list of overlay files, saves it to settings and loads the overlays again
 * from it. The dialog works on its own vector of paths and redraws its list widget after each
 * change. KMLLoad and ShapeLoad run a dialog, save on OK and only then reload, because the reload
 * takes its file names from the saved settings. A cancelled dialog or a failed save returns false
 * before the reload, so the loaded overlays stay as they were.
 */
#include "outside/overlays/OverlayFileLists.h"
#include "controls/AskedSaves.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/ConfigFile.h"
#include "foundation/FileList.h"
#include "outside/notifex/Notifex.h"
#include "outside/overlays/ShapeDisplayDlg.h"
#include "overlays/Kml.h"
#include "overlays/Shape.h"
#include "platform/qt/Text1252.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

bool SaveFileListEntries(const std::string& settingsName, const std::vector<std::string>& entries)
{
    CConfigFile config;
    if (!config.OpenForWrite(settingsName, "FLS"))
        return false;
    config.WriteSection(settingsName, entries);
    // Success is what Close reports, so its result must reach the caller.
    return config.Close();
}

// Only the entries are copied. The list itself is held by reference for its file types and folder,
// so it must outlive the dialog.
COverlayFileListDlg::COverlayFileListDlg(const CFileList& files, const QString& title, QWidget* parent)
    : CColourDialogEx(parent), files_(files), entries_(files.begin(), files.end())
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_, 1);
    buttonRow_ = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    buttonRow_->addWidget(add);
    buttonRow_->addWidget(remove);
    // The stretch has to stay the last item of the row, as AddButton counts back from it.
    buttonRow_->addStretch();
    layout->addLayout(buttonRow_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(add, &QPushButton::clicked, this, [this] { Browse(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveRow(list_->currentRow()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Show();
}

QPushButton* COverlayFileListDlg::AddButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    // Inserts just before the stretch: with Add, Remove and the stretch the count is 3, so the new
    // button goes in at index 2, right after Remove.
    buttonRow_->insertWidget(buttonRow_->count() - 1, button);
    return button;
}

void COverlayFileListDlg::Browse()
{
    QStringList patterns;
    // Each type is offered as written and in lower case, for file systems that tell the two apart:
    // "*.KMZ" would give "*.KMZ *.kmz".
    for (const std::string& type : files_.fileTypes) {
        QString lower = QString::fromLatin1(type.c_str()).toLower();
        patterns << QString::fromLatin1(type.c_str()) << lower;
    }
    const QString filter = patterns.isEmpty() ? QStringLiteral("All Files (*)")
                                              : QStringLiteral("Overlay Files (%1)").arg(patterns.join(' '));
    const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), FromWindows1252(files_.folder), filter);
    // The file dialog returns an empty string when it is cancelled.
    if (!chosen.isEmpty())
        AddFile(ToWindows1252(chosen));
}

void COverlayFileListDlg::AddFile(const std::string& path)
{
    // Paths are compared as exact text; a path already listed keeps its place and the widget is
    // not redrawn.
    if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end())
        return;
    entries_.push_back(path);
    Show();
}

void COverlayFileListDlg::RemoveRow(int row)
{
    // The Remove button passes currentRow, which is -1 when no row is current, so that click does
    // nothing.
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    entries_.erase(entries_.begin() + row);
    Show();
}

// Rebuilds the whole widget from entries_, in the same order. Row i is therefore entries_[i],
// which RemoveRow relies on when it erases by row.
void COverlayFileListDlg::Show()
{
    list_->clear();
    for (const std::string& entry : entries_)
        list_->addItem(FromWindows1252(entry));
}

namespace {

// What a list that could not be saved means for the user.
constexpr std::string_view kListKept = "\n\nThe overlays keep the list of files they had.";

// Runs the dialog on a list of `settingsName`; true when OK saved a changed list.
bool EditList(QWidget* parent, const CFileList& files, const char* settingsName, const QString& title)
{
    COverlayFileListDlg dialog(files, title, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return FileSaveAskedFor("list of files", [&] { return SaveFileListEntries(settingsName, dialog.Entries()); }, parent,
                            kListKept);
}

}  // namespace

bool ReadKmlOverlays(CKMLFileList& list, QWidget* parent)
{
    // The result is taken before the boxes are shown and does not depend on them: a list with
    // refusals still returns true if Reload did.
    const bool shown = list.Reload();
    for (const std::string& refusal : list.TakeRefusals())
        WarningMessage(refusal, parent);
    return shown;
}

bool KMLLoad(QWidget* mainWindow, CKMLFileList& list)
{
    if (!EditList(mainWindow, list.files, "KMZ Files", QStringLiteral("KMZ Files")))
        return false;
    // The result is not passed on, because true here means the list was saved. After the last
    // archive is removed nothing is shown, yet the views still need redrawing.
    ReadKmlOverlays(list, mainWindow);
    return true;
}

bool ShapeLoad(QWidget* mainWindow, CShapeFileList& list)
{
    // The shape dialog saves through its own Save, so EditList, which writes just the entries, is
    // not used here.
    CShapeFileListDlg dialog(list, mainWindow);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!FileSaveAskedFor("list of files", [&dialog] { return dialog.Save(); }, mainWindow, kListKept))
        return false;
    list.Reload();
    return true;
}
