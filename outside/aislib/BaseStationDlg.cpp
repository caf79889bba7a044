/*
 * Edits a base station through a form that is filled from the station when the dialog is built.
 * The widgets hold the changes until OK, when accept copies them all back into the caller's object
 * and then saves it; Cancel leaves the object as it was. Positions are radians in the station and
 * degrees in the form, so they are converted on the way in and on the way out.
 */
#include "outside/aislib/BaseStationDlg.h"
#include "controls/AskedSaves.h"

#include "instruments/BaseStation.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <numbers>

namespace {

// Degrees in a radian, about 57.29578: multiply to show a stored angle, divide to store a shown
// one.
constexpr double kDegrees = 180.0 / std::numbers::pi;

QDoubleSpinBox* DegreesBox(double limit, double radians, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    // The decimals must be set before the value, because the box rounds what it is given: at its
    // default of two decimals 50.665 would lose its last digit. Six decimals of a degree of
    // latitude are about 0.1 m.
    box->setDecimals(6);
    box->setRange(-limit, limit);
    box->setValue(radians * kDegrees);
    return box;
}

}  // namespace

CBaseStationDlg::CBaseStationDlg(CBaseStation& station, QWidget* parent) : CColourDialogEx(parent), station_(station)
{
    setWindowTitle(QStringLiteral("AIS Base Station"));
    auto* layout = new QVBoxLayout(this);
    active_ = new QCheckBox(QStringLiteral("Display Base Station"), this);
    active_->setChecked(station.active);
    layout->addWidget(active_);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(platform::qt::FromWindows1252(station.name), this);
    latitude_ = DegreesBox(90.0, station.position.y, this);
    longitude_ = DegreesBox(180.0, station.position.x, this);
    size_ = new QSpinBox(this);
    // Size steps count from 0, so the highest is one less than their number. A stored step outside
    // the range is brought to its nearest end by setValue.
    size_->setRange(0, CBaseStation::kSizeSteps - 1);
    size_->setValue(station.sizeStep);
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("Latitude (N +)"), latitude_);
    form->addRow(QStringLiteral("Longitude (E +)"), longitude_);
    form->addRow(QStringLiteral("Symbol Size"), size_);
    layout->addLayout(form);
    showLabel_ = new QCheckBox(QStringLiteral("Show Label"), this);
    showLabel_->setChecked(station.showLabel);
    layout->addWidget(showLabel_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBaseStationDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CBaseStationDlg::accept()
{
    station_.active = active_->isChecked();
    // Trimmed before the test for empty, so a name of spaces alone also becomes the default.
    station_.name = platform::qt::ToWindows1252(name_->text().trimmed());
    if (station_.name.empty()) station_.name = CBaseStation::kDefaultName;
    // Longitude comes first, as x. A latitude of 50.665 degrees is stored as about 0.884271
    // radians.
    station_.position = {longitude_->value() / kDegrees, latitude_->value() / kDegrees};
    station_.sizeStep = static_cast<std::int16_t>(size_->value());
    station_.showLabel = showLabel_->isChecked();
    // Comes after all the fields are copied, since the station saves its own members. The dialog
    // then closes as accepted without looking at the outcome of the save.
    SaveAskedFor("base station settings", [this] { return station_.SaveSettings(); }, this);
    QDialog::accept();
}

// The station is changed in place, and only when this returns true.
bool EditBaseStation(CBaseStation& station, CDatum* /*datum*/, QWidget* parent)
{
    CBaseStationDlg dialog(station, parent);
    return dialog.exec() == QDialog::Accepted;
}
