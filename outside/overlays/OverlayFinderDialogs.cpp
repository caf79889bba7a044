/*
 * Provides the dialogs that find an overlay object by text and those that switch parts of the
 * overlays on or off. The finders share one dialog, which asks a supplied function for the
 * matching places each time the filter text changes and hands back the position of the chosen row.
 * The settings dialogs copy flags into check boxes when built, and write them back and save them
 * only on OK. The free functions at the end check their pointers, run a dialog and return whether
 * it was accepted with a usable result.
 */
#include "outside/overlays/OverlayFinderDialogs.h"
#include "controls/AskedSaves.h"

#include "outside/notifex/Notifex.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"
#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>


namespace {

// The dialog is the parent of the button box and so deletes it. Accepted is connected to the
// virtual accept, so OK reaches the overrides of the settings dialogs.
QDialogButtonBox* AddOkCancel(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// The function is kept for the life of the dialog, so whatever it captures must live as long.
COverlayFinderDlg::COverlayFinderDlg(const std::string& caption,
                                     std::function<std::vector<overlaylists::Place>(const std::string&)> places,
                                     QWidget* parent)
    : CColourDialogEx(parent), source_(std::move(places))
{
    setWindowTitle(platform::qt::FromWindows1252(caption));
    auto* layout = new QVBoxLayout(this);
    filter_ = new QLineEdit(this);
    list_ = new QListWidget(this);
    layout->addWidget(filter_);
    layout->addWidget(list_);
    connect(filter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { Filter(platform::qt::ToWindows1252(text)); });
    // A double click does the same as choosing the row and pressing OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    AddOkCancel(this, layout);
    // Fills the list for the first time, as the signal comes only with a change of text. It must
    // follow the creation of list_, which Filter uses.
    Filter({});
}

// Replaces shown_ and the widget rows together, so that row i of the widget is shown_[i]. Chosen
// depends on this.
void COverlayFinderDlg::Filter(const std::string& text)
{
    shown_ = source_(text);
    list_->clear();
    for (const overlaylists::Place& place : shown_) list_->addItem(platform::qt::FromWindows1252(place.text));
    // The first match becomes current, so OK can be pressed straight after typing.
    if (!shown_.empty()) list_->setCurrentRow(0);
}

// Gives the position of the current row. When it returns false, position is left untouched.
bool COverlayFinderDlg::Chosen(tagXY& position) const
{
    const int row = list_->currentRow();
    // The row is -1 when the filter matches nothing. It is tested before the cast, which would
    // turn it into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) return false;
    position = shown_[static_cast<std::size_t>(row)].position;
    return true;
}

CWindFarmSettingsDlg::CWindFarmSettingsDlg(CTurbineList& turbines, CWindFarmBoundaryList& boundaries, QWidget* parent)
    : CColourDialogEx(parent), turbines_(turbines), boundaries_(boundaries)
{
    setWindowTitle(QStringLiteral("Wind Farms"));
    auto* layout = new QVBoxLayout(this);
    // Texts, values and the indexes read in accept go by the same order: box 2, for example, is
    // showBoundaries in all three places. A new box must be added to each of them.
    const char* texts[4] = {"Show Turbines", "Show Turbine Names", "Show Wind Farm Boundaries", "Show Wind Farm Names"};
    const bool values[4] = {turbines.showTurbines, turbines.showLabels, boundaries.showBoundaries, boundaries.showLabels};
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new QCheckBox(QString::fromLatin1(texts[i]), this);
        boxes_[i]->setChecked(values[i]);
        layout->addWidget(boxes_[i]);
    }
    AddOkCancel(this, layout);
}

// Runs on OK only, so Cancel leaves both lists as they were. The flags are set first because the
// save functions are given the lists themselves.
void CWindFarmSettingsDlg::accept()
{
    turbines_.showTurbines = boxes_[0]->isChecked();
    turbines_.showLabels = boxes_[1]->isChecked();
    boundaries_.showBoundaries = boxes_[2]->isChecked();
    boundaries_.showLabels = boxes_[3]->isChecked();
    SaveAskedFor("wind-farm settings", [this] {
        // The first result is kept in a variable and tested last, so the boundary settings are
        // saved even when the turbine settings could not be.
        const bool turbines = overlaylists::SaveTurbineSettings(turbines_);
        return overlaylists::SaveWindFarmBoundarySettings(boundaries_) && turbines;
    }, this);
    // The dialog closes whether or not the save succeeded, and the flags set above stay in effect.
    QDialog::accept();
}

COffshoreSettingsDlg::COffshoreSettingsDlg(COffshoreStructures& structures, QWidget* parent)
    : CColourDialogEx(parent), structures_(structures)
{
    setWindowTitle(QStringLiteral("Offshore Structures"));
    auto* layout = new QVBoxLayout(this);
    const char* texts[3] = {"Show Structures", "Show Names", "Show Safety Zones"};
    // The same order as the texts and as the indexes in accept: flagA goes with structures, flagB
    // with names and flagC with safety zones.
    const bool values[3] = {structures.flagA, structures.flagB, structures.flagC};
    for (int i = 0; i < 3; ++i) {
        boxes_[i] = new QCheckBox(QString::fromLatin1(texts[i]), this);
        boxes_[i]->setChecked(values[i]);
        layout->addWidget(boxes_[i]);
    }
    AddOkCancel(this, layout);
}

void COffshoreSettingsDlg::accept()
{
    structures_.flagA = boxes_[0]->isChecked();
    structures_.flagB = boxes_[1]->isChecked();
    structures_.flagC = boxes_[2]->isChecked();
    SaveAskedFor("offshore structure settings", [this] { return overlaylists::SaveOffshoreStructureSettings(structures_); },
                 this);
    QDialog::accept();
}

bool FindOffshoreStructure(COffshoreStructures* structures, tagXY& position)
{
    if (!structures) return false;
    COverlayFinderDlg dialog("Find Offshore Structure", [structures](const std::string& text) {
        return overlaylists::StructurePlaces(*structures, text);
    });
    // Chosen is called only after OK, so a cancelled search leaves position alone. OK on an empty
    // list also returns false.
    return dialog.exec() == QDialog::Accepted && dialog.Chosen(position);
}

bool OffshoreStructuresSettings(COffshoreStructures* structures)
{
    if (!structures) return false;
    COffshoreSettingsDlg dialog(*structures);
    // True means that OK was pressed, even if no box was changed.
    return dialog.exec() == QDialog::Accepted;
}

bool FindWindFarm(CTurbineList* turbines, tagXY& position)
{
    if (!turbines) return false;
    // The lambda holds the bare pointer; the dialog is local, so the list need only last for this
    // call.
    COverlayFinderDlg dialog("Find Wind Farm",
                             [turbines](const std::string& text) { return overlaylists::WindFarmPlaces(*turbines, text); });
    return dialog.exec() == QDialog::Accepted && dialog.Chosen(position);
}

bool WindFarmSettings(CTurbineList* turbines, CWindFarmBoundaryList* boundaries)
{
    // Both lists are needed, since the one dialog edits the flags of both.
    if (!turbines || !boundaries) return false;
    CWindFarmSettingsDlg dialog(*turbines, *boundaries);
    return dialog.exec() == QDialog::Accepted;
}

bool WreckFinder(CWreckList* wrecks, CWreckList* display, CDatum* /*datum*/, tagXY& position)
{
    // With no wrecks to search, the dialog is not opened at all.
    if (!wrecks || wrecks->empty()) return false;
    COverlayFinderDlg dialog("Find Wreck (Position/Name/Year)",
                             [wrecks](const std::string& text) { return overlaylists::WreckPlaces(*wrecks, text); });
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen(position)) return false;
    // The display list is centred on the wreck found, as a radius search from it would be.
    if (display) {
        // In a position, x is the longitude and y the latitude.
        display->centreLongitude = position.x;
        display->centreLatitude = position.y;
    }
    return true;
}
