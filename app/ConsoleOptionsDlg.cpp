/*
 * Builds the options dialog in code and ties each check box to one flag of the caller's record.
 * The constructor fills the controls from the record, and accept copies them back, so cancelling
 * changes nothing. A group check enables or disables the checks inside its box, and is attached to
 * that box only when the dialog is shown. Saving the record to its file is left to the caller.
 */
#include "app/ConsoleOptionsDlg.h"

#include "controls/ColourButton.h"
#include "controls/GroupCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Control ids of the dialog.
constexpr int kFontSizeId = 7361;
constexpr int kCursorId = 7342;
constexpr int kFixModeId = 7334;
constexpr int kDopId = 7335;
constexpr int kTidalDiamondId = 7337;
constexpr int kCourseSpeedId = 7338;
constexpr int kWaypointPositionId = 7339;
constexpr int kXteSteerId = 7340;
constexpr int kLegEtaId = 7341;
constexpr int kArrivalId = 7354;
constexpr int kActiveTargetId = 7351;
constexpr int kAisPositionId = 7345;
constexpr int kCollisionId = 7348;
constexpr int kDestinationId = 7352;
constexpr int kGridId = 7407;

// The new layout installs itself on the box, and the box belongs to the given parent.
QGroupBox* Box(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    // Room on the top edge for a group check.
    box->layout()->setContentsMargins(10, 18, 10, 6);
    return box;
}

}  // namespace

// The record is read here and written in accept, so the pointer must not be null and the record
// must outlive the dialog's use.
CConsoleOptionsDlg::CConsoleOptionsDlg(ConsoleOptionsDef* options, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), options_(options), fontSize_(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Console Options"));
    auto* layout = new QVBoxLayout(this);

    // Registers a check for loading, storing and lookup by id. With a null box it is placed in no
    // layout, and the caller has to position it.
    auto add = [this](QWidget* box, QCheckBox* check, int id, bool ConsoleOptionsDef::*field) {
        check->setObjectName(QString::number(id));
        if (box)
            box->layout()->addWidget(check);
        checks_.push_back({id, check, field});
        return check;
    };
    auto groupCheck = [&](QGroupBox* box, const QString& caption, int id, bool ConsoleOptionsDef::*field) {
        // The parent is the dialog, not the box. As a child of the box the check would be found by
        // the loop below and would disable itself when switched off.
        auto* check = new CGroupCheck(caption, this);
        add(nullptr, check, id, field);
        groupChecks_.push_back({check, box});
        // The box's own checks follow its group check.
        connect(check, &QCheckBox::toggled, box, [box](bool on) {
            for (QCheckBox* inner : box->findChildren<QCheckBox*>())
                inner->setEnabled(on);
        });
        return check;
    };

    QGroupBox* font = Box(QStringLiteral("Font Size"), this);
    fontSize_->setObjectName(QString::number(kFontSizeId));
    fontSize_->addItems({QStringLiteral("Normal"), QStringLiteral("Medium"), QStringLiteral("Large")});
    font->layout()->addWidget(fontSize_);
    layout->addWidget(font);

    // No title, because the group check added later brings the caption.
    QGroupBox* cursor = Box(QString(), this);
    cursor->layout()->addWidget(new QLabel(QStringLiteral("Display cursor co-ordinates in console."), cursor));
    layout->addWidget(cursor);

    QGroupBox* gps = Box(QStringLiteral("GPS"), this);
    add(gps, new QCheckBox(QStringLiteral("Fix Mode "), gps), kFixModeId, &ConsoleOptionsDef::FixMode);
    add(gps, new QCheckBox(QStringLiteral("PDOP/ VDOP"), gps), kDopId, &ConsoleOptionsDef::PDopVDop);
    layout->addWidget(gps);

    QGroupBox* tide = Box(QStringLiteral("Tide"), this);
    add(tide, new QCheckBox(QStringLiteral("Course/Speed"), tide), kCourseSpeedId, &ConsoleOptionsDef::CourseSpeed);
    layout->addWidget(tide);

    QGroupBox* waypoint = Box(QStringLiteral("Active Waypoint"), this);
    add(waypoint, new QCheckBox(QStringLiteral("Position"), waypoint), kWaypointPositionId,
        &ConsoleOptionsDef::WaypointPosition);
    add(waypoint, new QCheckBox(QStringLiteral("XTE / Steer"), waypoint), kXteSteerId, &ConsoleOptionsDef::XteSteer);
    add(waypoint, new QCheckBox(QStringLiteral("Leg VMG / TTG / ETA"), waypoint), kLegEtaId,
        &ConsoleOptionsDef::LegEta);
    add(waypoint, new QCheckBox(QStringLiteral("Arrival"), waypoint), kArrivalId, &ConsoleOptionsDef::Arrival);
    layout->addWidget(waypoint);

    QGroupBox* ais = Box(QStringLiteral("AIS"), this);
    add(ais, new QCheckBox(QStringLiteral("Position"), ais), kAisPositionId, &ConsoleOptionsDef::AisPosition);
    add(ais, new QCheckBox(QStringLiteral("Collision Avoidance"), ais), kCollisionId,
        &ConsoleOptionsDef::CollisionAvoidance);
    add(ais, new QCheckBox(QStringLiteral("Destination"), ais), kDestinationId, &ConsoleOptionsDef::Destination);
    layout->addWidget(ais);

    add(nullptr, new QCheckBox(QStringLiteral("Grid Co-ordinates"), this), kGridId, &ConsoleOptionsDef::GridCoordinates);
    // Relies on the line above having just registered the grid check as the last entry.
    layout->addWidget(checks_.back().box);

    auto* buttons = new QHBoxLayout;
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The group checks are bound to their boxes when the dialog opens (showEvent).
    groupCheck(cursor, QStringLiteral("Cursor"), kCursorId, &ConsoleOptionsDef::Cursor);
    // Group checks are created after the boxes, so as later children of the dialog they lie above
    // them in the stacking order.
    groupCheck(tide, QStringLiteral("Tidal Diamond"), kTidalDiamondId, &ConsoleOptionsDef::TidalDiamond);
    groupCheck(ais, QStringLiteral("Active AIS Target"), kActiveTargetId, &ConsoleOptionsDef::ShowActiveTarget);

    // A size outside the list gives index -1, which leaves the list without a selection; OK then
    // stores 16.
    fontSize_->setCurrentIndex(ConsoleFontChoice(options_->FontSize));
    for (const Binding& b : checks_)
        b.box->setChecked(options_->*b.field);
    // Needed besides the toggled connection, which fires only on a change. New check boxes start
    // off, so loading a false Tidal Diamond emits nothing and Course/Speed would stay enabled.
    for (const auto& [check, box] : groupChecks_)
        for (QCheckBox* inner : box->findChildren<QCheckBox*>())
            inner->setEnabled(check->isChecked());
}

void CConsoleOptionsDlg::showEvent(QShowEvent* event)
{
    CColourDialogEx::showEvent(event);
    // The boxes have their places now: each group check takes its box's caption place.
    for (const auto& [check, box] : groupChecks_)
        check->SetGroupBox(box);
}

// Finds check boxes only: the id of the font list gives null.
QCheckBox* CConsoleOptionsDlg::Check(int id) const
{
    for (const Binding& b : checks_)
        if (b.id == id)
            return b.box;
    return nullptr;
}

// Disabled checks are stored too. With Tidal Diamond off, Course/Speed keeps its own setting for
// when the group is switched on again. The record is filled before the base class closes the
// dialog, so the caller finds it complete.
void CConsoleOptionsDlg::accept()
{
    options_->FontSize = ConsoleFontSizeOfChoice(fontSize_->currentIndex());
    for (const Binding& b : checks_)
        options_->*b.field = b.box->isChecked();
    CColourDialogEx::accept();
}
