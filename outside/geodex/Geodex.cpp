/*
 * Puts the choice of datum and grid, and a trial conversion, on screen as modal dialogs over a
 * datum the caller owns. The selector fills its boxes from the static lists of GeodeticSelection,
 * preselects what the datum holds and on OK hands the boxes' values to Apply, then saves. Two
 * lists depend on others: the type decides the entries and the family decides the grids, so the
 * deciding box has to be set first. The test dialog parses typed degrees, converts them in radians
 * and writes the outcome, or the reason there is none, to a label.
 */
#include "outside/geodex/Geodex.h"
#include "controls/AskedSaves.h"

#include "geodesy/Datum.h"
#include "geodesy/GeodesyConstants.h"

#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <cstdio>

namespace {

// Each item carries its value as item data, and the rest of the code reads that instead of the
// row. The two differ: the types start at -1, so the row is not the type.
void Fill(QComboBox* box, const std::vector<GeodexChoice>& choices)
{
    box->clear();
    for (const GeodexChoice& c : choices)
        box->addItem(platform::qt::FromWindows1252(c.text), c.value);
}

// A value that is not listed leaves the box as it was, which after Fill is its first item.
void SelectValue(QComboBox* box, int value)
{
    const int i = box->findData(value);
    if (i >= 0)
        box->setCurrentIndex(i);
}

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Decimal degrees in the "C" locale; false for anything else.
bool ParseDegrees(const QString& text, double limit, double& radians)
{
    // from_chars ignores the user's locale and stops at the first character it cannot use. "52,5"
    // stops at the comma, so the end check refuses it instead of taking 52. The output is written
    // only on success.
    const std::string s = text.trimmed().toStdString();
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < -limit || v > limit)
        return false;
    radians = v * geodesy::kDegree;
    return true;
}

}  // namespace

CGeodeticSelectorDlg::CGeodeticSelectorDlg(CDatum& datum, QWidget* parent)
    : CColourDialogEx(parent), datum_(datum), selection_(datum)
{
    setWindowTitle("Datum and Grid");
    type_ = new QComboBox(this);
    entry_ = new QComboBox(this);
    reverse_ = new QCheckBox("Reverse direction", this);
    family_ = new QComboBox(this);
    grid_ = new QComboBox(this);
    auto* form = new QFormLayout;
    form->addRow("Transformation", type_);
    form->addRow("Datum", entry_);
    form->addRow("", reverse_);
    form->addRow("Grid family", family_);
    form->addRow("Grid", grid_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));

    Fill(type_, GeodeticSelection::DatumTypes());
    Fill(family_, GeodeticSelection::GridFamilies());
    // Start from what the datum holds now.
    SelectValue(type_, datum.m_DatumType);
    // FillEntries reads the current type, so it runs after the type is selected and before the
    // table index is looked up.
    FillEntries();
    SelectValue(entry_, static_cast<int>(datum.m_TableIndex));
    reverse_->setChecked(datum.m_Direction == -1);
    if (datum.m_pToGrid)
        SelectValue(family_, datum.m_pToGrid->m_Family);
    // The same order holds here: family first, then its grids, then the grid number among them.
    FillGrids();
    if (datum.m_pToGrid)
        SelectValue(grid_, datum.m_pToGrid->m_Number);
    // A datum with no to grid has nothing for these two boxes to change.
    family_->setEnabled(datum.m_pToGrid != nullptr);
    grid_->setEnabled(datum.m_pToGrid != nullptr);

    // Connected only now, so the selections above did not refill the lists behind the
    // constructor's back; that is why it calls both fill methods itself.
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { FillEntries(); });
    connect(family_, &QComboBox::currentIndexChanged, this, [this] { FillGrids(); });
}

void CGeodeticSelectorDlg::FillEntries()
{
    Fill(entry_, GeodeticSelection::Entries(type_->currentData().toInt()));
}

void CGeodeticSelectorDlg::FillGrids()
{
    Fill(grid_, GeodeticSelection::Grids(family_->currentData().toInt()));
}

void CGeodeticSelectorDlg::accept()
{
    const int type = type_->currentData().toInt();
    // A user type with no files in the folder lists nothing, and the current index is then -1. The
    // dialog stays open for another choice.
    if (entry_->currentIndex() < 0) {
        WarningMessage("There is no datum of this kind to choose.", this);
        return;
    }
    // With no grid listed the family goes in as -1, outside the 0 to 14 of the real families, and
    // the grid number becomes 0, because an empty item value converts to 0.
    const int family = grid_->currentIndex() >= 0 ? family_->currentData().toInt() : -1;
    if (!selection_.Apply(type, static_cast<unsigned>(entry_->currentData().toInt()), reverse_->isChecked(), family,
                          static_cast<unsigned>(grid_->currentData().toInt())) &&
        type != GeographicalsOnly) {
        // A user file says why it could not be used (which file, and what is wrong with it).
        const bool userFile = type == UserDatumModel || type == UserShift || type == UserGridToGrid;
        // A file refused for its size has been named by its refusal: the dialog stays open, with
        // nothing more said.
        if (userFile && selection_.Datum().FileRefused())
            return;
        const std::string reason = userFile ? selection_.Datum().GetFileError() : std::string();
        WarningMessage("The datum could not be selected: its file is missing or cannot be read." +
                           (reason.empty() ? std::string() : "\n\n" + reason),
                       this);
        return;
    }
    // Reached only when the entry was applied or the type is GeographicalsOnly, so a refused entry
    // never replaces the stored settings.
    SaveAskedFor("datum settings", [this] { return selection_.Save(); }, this);
    CColourDialogEx::accept();
}

CWgs84GeogToGridDlg::CWgs84GeogToGridDlg(CDatum& datum, QWidget* parent) : CColourDialogEx(parent), datum_(datum)
{
    setWindowTitle("Test Computation");
    latitude_ = new QLineEdit(this);
    longitude_ = new QLineEdit(this);
    result_ = new QLabel(this);
    auto* compute = new QPushButton("Compute", this);
    auto* form = new QFormLayout;
    form->addRow("WGS 84 latitude (degrees)", latitude_);
    form->addRow("WGS 84 longitude (degrees)", longitude_);
    form->addRow(compute);
    form->addRow(result_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(compute, &QPushButton::clicked, this, [this] { Compute(); });
}

void CWgs84GeogToGridDlg::Compute()
{
    double lat = 0, lon = 0;
    if (!ParseDegrees(latitude_->text(), 90, lat) || !ParseDegrees(longitude_->text(), 180, lon)) {
        result_->setText("Type the latitude and longitude in decimal degrees.");
        return;
    }
    // Tested before converting, so that this type gets its own message and not the one about lying
    // outside the transformation.
    if (datum_.GetDatumType() == GeographicalsOnly) {
        result_->setText("Positions are shown as latitude and longitude only.");
        return;
    }
    tagXY grid;
    if (!datum_.GeogToGrid(grid, lat, lon)) {
        result_->setText("No grid position: the position lies outside the transformation.");
        return;
    }
    // In a geographic tagXY, y is the latitude and x the longitude, both in radians, hence the
    // order and the division below.
    tagXY back;
    const bool returned = datum_.GridToGeog(back, grid.x, grid.y);
    char text[200];
    std::snprintf(text, sizeof text, "Easting %.3f  Northing %.3f\nBack: %.9f  %.9f", grid.x, grid.y,
                  returned ? back.y / geodesy::kDegree : 0.0, returned ? back.x / geodesy::kDegree : 0.0);
    result_->setText(QString::fromLatin1(text));
}

bool GeodeticSelector(CDatum* datum, QWidget* parent)
{
    // The dialog takes a reference, so a null datum has to be turned away here; it counts as not
    // accepted.
    if (!datum)
        return false;
    CGeodeticSelectorDlg dialog(*datum, parent);
    return dialog.exec() == QDialog::Accepted;
}

void WGS84GeogToGrid(CDatum* datum, QWidget* parent)
{
    if (!datum)
        return;
    CWgs84GeogToGridDlg dialog(*datum, parent);
    dialog.exec();
}
