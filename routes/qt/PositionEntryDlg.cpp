/*
 * Lets the user settle on a position by typing it or by picking something that has one. The model
 * holds the current position: each handler passes its control's new value to the model and then
 * refreshes the other fields from it. Picks that the model or the port list cannot place leave the
 * position alone, and may bring a message and put the picker back. While `filling_` is set the
 * picker handlers return at once, so that changes made by the code are not taken for picks. The
 * result is read from the latitude and longitude fields, so they must follow every change of the
 * model.
 */
#include "routes/qt/PositionEntryDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

#include "controls/ColourButton.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/UnitPickers.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

namespace {

using platform::qt::FromWindows1252;

// Clearing and refilling changes the current index and so emits signals. Once the handlers are
// connected, a caller has to set `filling_` around this.
void Fill(QComboBox* combo, const std::vector<std::string>& entries)
{
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(FromWindows1252(entry));
    combo->setCurrentIndex(0);
}

// Null targets are skipped, so a place in this list need not match the index in `ais`. That is why
// the MMSI travels with each text. A null `ais` gives an empty list.
std::vector<PositionEntryAisChoice> AisChoices(CAis* ais)
{
    std::vector<PositionEntryAisChoice> choices;
    if (!ais)
        return choices;
    for (int i = 0; i < ais->GetCount(); ++i) {
        const CAisTarget* target = ais->GetTarget(i);
        if (!target)
            continue;
        std::string text = target->name;
        // A target whose name has not been received yet is listed by its MMSI.
        if (text.empty() || text == "n/a") {
            char digits[16];
            // An MMSI has nine digits, so leading zeros are kept: 2320001 is listed as
            // "002320001".
            std::snprintf(digits, sizeof digits, "%09ld", static_cast<long>(target->MMSI));
            text = digits;
        }
        choices.push_back({text, target->MMSI});
    }
    return choices;
}

// The target is looked up again by MMSI at each call, so a pick uses the position held then, not
// the one from when the dialog opened. The returned function keeps the bare `ais` pointer, which
// must outlive it.
CPositionEntryModel::FindAisTarget AisFinder(CAis* ais)
{
    if (!ais)
        return {};
    return [ais](std::int32_t mmsi, tagXY& position) {
        CAisTarget* target = nullptr;
        // On failure `position` is left untouched. An MMSI of 0 counts as no target and is not
        // searched for.
        if (mmsi == 0 || !ais->FindTarget(mmsi, &target) || !target)
            return false;
        position = target->position;
        return true;
    };
}

}  // namespace

// The model is built first, because the group titles and the picker entries come from it. The
// signals are connected last, after the first filling, so that opening the dialog does not move
// the position it was given.
CPositionEntryDlg::CPositionEntryDlg(const std::string& title, const tagXY& position, CWaypointList* waypoints,
                                     CRouteList* routes, CAis* ais, CDatum* datum, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId),
      model_(title, position, waypoints, routes, AisChoices(ais), AisFinder(ais), datum)
{
    filling_ = true;
    setWindowTitle(FromWindows1252(model_.Title()));

    auto* positionBox = new QWidget(this);
    auto* positionGrid = new QGridLayout(positionBox);
    latitude_ = new CEditLat(positionBox);
    longitude_ = new CEditLon(positionBox);
    latitude_->SetControlId(32123);
    longitude_->SetControlId(32137);
    easting_ = new CEditDouble(positionBox);
    northing_ = new CEditDouble(positionBox);
    easting_->SetControlId(7408);
    northing_->SetControlId(7409);
    eastingLabel_ = new QLabel(QStringLiteral("Easting"), positionBox);
    northingLabel_ = new QLabel(QStringLiteral("Northing"), positionBox);
    positionGrid->addWidget(new QLabel(QStringLiteral("Latitude"), positionBox), 0, 0);
    positionGrid->addWidget(latitude_, 0, 1);
    positionGrid->addWidget(new QLabel(QStringLiteral("Longitude"), positionBox), 1, 0);
    positionGrid->addWidget(longitude_, 1, 1);
    positionGrid->addWidget(eastingLabel_, 2, 0);
    positionGrid->addWidget(easting_, 2, 1);
    positionGrid->addWidget(northingLabel_, 3, 0);
    positionGrid->addWidget(northing_, 3, 1);

    auto* aisGroup = new QGroupBox(QStringLiteral("AIS Target"), this);
    aisCombo_ = new QComboBox(aisGroup);
    (new QVBoxLayout(aisGroup))->addWidget(aisCombo_);
    waypointGroup_ = new QGroupBox(FromWindows1252(model_.WaypointGroupText()), this);
    waypointCombo_ = new QComboBox(waypointGroup_);
    (new QVBoxLayout(waypointGroup_))->addWidget(waypointCombo_);
    routeGroup_ = new QGroupBox(FromWindows1252(model_.RouteGroupText()), this);
    routeCombo_ = new QComboBox(routeGroup_);
    routePointCombo_ = new QComboBox(routeGroup_);
    auto* routeLayout = new QVBoxLayout(routeGroup_);
    routeLayout->addWidget(routeCombo_);
    routeLayout->addWidget(routePointCombo_);
    auto* locationGroup = new QGroupBox(QStringLiteral("Location"), this);
    location_ = new CUKLocationComboBox(locationGroup);
    (new QVBoxLayout(locationGroup))->addWidget(location_);

    auto* ok = new CColourButton(QStringLiteral("Ok"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(positionBox);
    layout->addWidget(aisGroup);
    layout->addWidget(waypointGroup_);
    layout->addWidget(routeGroup_);
    layout->addWidget(locationGroup);
    layout->addLayout(buttons);

    Fill(waypointCombo_, model_.WaypointEntries());
    Fill(routeCombo_, model_.RouteEntries());
    // The route points depend on the route chosen in the model, so they have their own fill, which
    // is repeated on each change of route.
    FillRoutePoints();
    ShowPosition();
    // Latitude comes first here, while tagXY has longitude in x. The preselected port is only a
    // suggestion: the fields keep the caller's position. Its index is kept for going back after a
    // port without a position.
    locationEntry_ = location_->SelectNearest(position.y, position.x);
    // Filled by hand and not with Fill, because each entry also carries its MMSI as item data.
    aisCombo_->clear();
    for (const PositionEntryAisChoice& choice : model_.AisEntries())
        aisCombo_->addItem(FromWindows1252(choice.text), choice.mmsi);
    aisCombo_->setCurrentIndex(0);
    if (!model_.HasGrid()) {
        eastingLabel_->hide();
        northingLabel_->hide();
        easting_->hide();
        northing_->hide();
    }
    filling_ = false;

    connect(aisCombo_, &QComboBox::currentIndexChanged, this, &CPositionEntryDlg::OnAisChanged);
    connect(waypointCombo_, &QComboBox::currentIndexChanged, this, &CPositionEntryDlg::OnWaypointChanged);
    connect(routeCombo_, &QComboBox::currentIndexChanged, this, &CPositionEntryDlg::OnRouteChanged);
    connect(routePointCombo_, &QComboBox::currentIndexChanged, this, &CPositionEntryDlg::OnRoutePointChanged);
    connect(location_, &QComboBox::currentIndexChanged, this, &CPositionEntryDlg::OnLocationChanged);
    connect(latitude_, &QLineEdit::editingFinished, this, &CPositionEntryDlg::OnLatitudeEdited);
    connect(longitude_, &QLineEdit::editingFinished, this, &CPositionEntryDlg::OnLongitudeEdited);
    // Both grid fields share a handler, which is told which of them was left.
    connect(easting_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(easting_); });
    connect(northing_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(northing_); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

tagXY CPositionEntryDlg::EnteredPosition() const { return {longitude_->angle.radians, latitude_->angle.radians}; }

void CPositionEntryDlg::ShowPosition()
{
    latitude_->SetAngle(model_.Position().y);
    longitude_->SetAngle(model_.Position().x);
    ShowGrid();
}

void CPositionEntryDlg::ShowGrid()
{
    if (!model_.HasGrid())
        return;
    const tagXY grid = model_.Grid();
    easting_->SetValue(grid.x);
    northing_->SetValue(grid.y);
}

// The old flag is restored, not simply cleared, because the constructor calls this with `filling_`
// already set and goes on filling afterwards.
void CPositionEntryDlg::FillRoutePoints()
{
    const bool was = filling_;
    filling_ = true;
    Fill(routePointCombo_, model_.RoutePointEntries());
    filling_ = was;
}

// A pick the model refused for want of a position: said so, and the picker back on its first
// entry, so that the edits and the picker do not disagree.
void CPositionEntryDlg::Refused(QComboBox* combo)
{
    // A choice that moves nothing is not always a refusal. Without a refusal text the picker stays
    // where the user put it.
    if (model_.Refusal().empty())
        return;
    UserMessage(model_.Refusal(), this);
    const bool was = filling_;
    // Without the flag, going back to the first entry would run the picker's handler again as if
    // the user had chosen it.
    filling_ = true;
    combo->setCurrentIndex(0);
    filling_ = was;
}

void CPositionEntryDlg::OnAisChanged(int entry)
{
    if (filling_)
        return;
    if (model_.ChooseAisEntry(entry))
        ShowPosition();
    else
        Refused(aisCombo_);
}

void CPositionEntryDlg::OnWaypointChanged(int entry)
{
    if (filling_)
        return;
    if (model_.ChooseWaypointEntry(entry))
        ShowPosition();
    else
        Refused(waypointCombo_);
}

void CPositionEntryDlg::OnRouteChanged(int entry)
{
    if (filling_)
        return;
    // The model must take the route before the point list is refilled, since the entries are those
    // of the chosen route. The list is refilled even if the position did not move.
    const bool moved = model_.ChooseRouteEntry(entry);
    FillRoutePoints();
    if (moved)
        ShowPosition();
}

void CPositionEntryDlg::OnRoutePointChanged(int entry)
{
    if (filling_)
        return;
    if (model_.ChooseRoutePointEntry(entry))
        ShowPosition();
    else
        Refused(routePointCombo_);
}

void CPositionEntryDlg::OnLocationChanged(int entry)
{
    if (filling_)
        return;
    double longitude = 0.0, latitude = 0.0;
    if (location_->GetPosition(longitude, latitude)) {
        // Noted only for a port that has a position, so the way back below leads to the last port
        // that worked, or to the preselected one.
        locationEntry_ = entry;
        model_.ChoosePort(longitude, latitude);
        ShowPosition();
        return;
    }
    // A port whose position no source gives: said so, and the picker back on the port the
    // edits came from, so that the two do not disagree.
    const std::string missing = location_->MissingPositionText();
    if (missing.empty())
        return;
    UserMessage(missing, this);
    filling_ = true;
    location_->setCurrentIndex(locationEntry_);
    // Clearing the flag outright is right here, as the handler returns at the top when it is
    // already set.
    filling_ = false;
}

// Only the grid fields are refreshed; the latitude field already holds what was typed. The
// longitude handler works the same way.
void CPositionEntryDlg::OnLatitudeEdited()
{
    model_.SetLatitude(latitude_->angle.radians);
    ShowGrid();
}

void CPositionEntryDlg::OnLongitudeEdited()
{
    model_.SetLongitude(longitude_->angle.radians);
    ShowGrid();
}

void CPositionEntryDlg::OnGridEdited(CEditDouble* edit)
{
    if (edit->GetValue() == CEditDouble::kNoValue)
        return;
    const double easting = easting_->GetValue();
    const double northing = northing_->GetValue();
    // A grid position needs both numbers, so nothing is converted until both fields hold a value.
    if (easting == CEditDouble::kNoValue || northing == CEditDouble::kNoValue)
        return;
    // Only the angles are rewritten, so the typed easting and northing stay as entered. If the
    // model does not accept the pair, the angles stay too.
    if (model_.SetGrid(easting, northing)) {
        latitude_->SetAngle(model_.Position().y);
        longitude_->SetAngle(model_.Position().x);
    }
}

int PositionEntry(const std::string& title, tagXY& position, CWaypointList* waypoints, CRouteList* routes, CAis* ais,
                  CDatum* datum, QWidget* parent)
{
    // The dialog lives only for this call, so the lists need to last no longer than that. The
    // result is read before it is destroyed.
    CPositionEntryDlg dialog(title, position, waypoints, routes, ais, datum, parent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    position = dialog.EnteredPosition();
    return 1;
}
