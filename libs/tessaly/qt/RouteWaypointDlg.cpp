/*
 * Lays out the fields for one route point and moves values between them and m_editing, which does
 * the position arithmetic. Leaving a changed latitude, longitude or grid field passes the new
 * value to m_editing, and ShowPosition then refills all four position fields so that both
 * notations agree. ShowPosition also records what the fields hold afterwards, and the leave
 * handlers compare against that record to tell an edit from a mere visit. Name and distances stay
 * in their widgets until OnOK gathers them, calls Ok() on m_editing and accepts; Cancel goes
 * straight to reject.
 */
#include "libs/tessaly/qt/RouteWaypointDlg.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/EditAngle.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

// The range starts at zero, so a caller that needs negative values must lower the minimum before
// setting one; the spin box would otherwise clamp it to 0.
QDoubleSpinBox* NumberField(QWidget* parent, const char* id, double maximum, int decimals)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(id));
    field->setRange(0.0, maximum);
    field->setDecimals(decimals);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return field;
}

}  // namespace

// point must not be null, as its three distances are read here directly. m_editing is built before
// the body runs, so the widgets can be filled from it.
CRouteWaypointDlg::CRouteWaypointDlg(RouteDef* point, CDatum* datum, QWidget* parent)
    : CColourDialogEx(RouteWaypointEditing::kTemplateId, parent), m_editing(point, datum)
{
    setWindowTitle(QStringLiteral("Route Waypoint"));
    m_name = new QLineEdit(platform::qt::FromWindows1252(m_editing.name), this);
    m_name->setObjectName(QStringLiteral("1018"));
    m_latitude = new CEditLat(this);
    m_latitude->setObjectName(QStringLiteral("1019"));
    m_longitude = new CEditLon(this);
    m_longitude->setObjectName(QStringLiteral("1020"));
    m_radius = NauticalMileField(this, "1021", point->TurnRadius);
    m_port = NauticalMileField(this, "1022", point->PortXTD);
    m_starboard = NauticalMileField(this, "1023", point->StarboardXTD);
    m_easting = NumberField(this, "1024", 1e8, 3);
    m_northing = NumberField(this, "1025", 1e8, 3);
    // Grid coordinates may be negative, unlike the range NumberField sets up.
    m_easting->setMinimum(-1e8);
    m_northing->setMinimum(-1e8);

    auto* grid = new QGridLayout;
    // A label uses row and the field beside it uses row++, so the label must be added first: Name
    // takes row 0 in both columns, then Latitude starts at row 1.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), row, 0);
    grid->addWidget(m_name, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), this), row, 0);
    grid->addWidget(m_latitude, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), this), row, 0);
    grid->addWidget(m_longitude, row++, 1);
    auto* spheroid = new QLabel(platform::qt::FromWindows1252(m_editing.SpheroidName()), this);
    spheroid->setObjectName(QStringLiteral("7401"));
    auto* eastingLabel = new QLabel(QStringLiteral("Easting"), this);
    eastingLabel->setObjectName(QStringLiteral("7403"));
    auto* northingLabel = new QLabel(QStringLiteral("Northing"), this);
    northingLabel->setObjectName(QStringLiteral("7404"));
    auto* gridLabel = new QLabel(platform::qt::FromWindows1252(m_editing.GridLabel()), this);
    gridLabel->setObjectName(QStringLiteral("7402"));
    grid->addWidget(spheroid, row++, 0, 1, 2);
    grid->addWidget(gridLabel, row++, 0, 1, 2);
    grid->addWidget(eastingLabel, row, 0);
    grid->addWidget(m_easting, row++, 1);
    grid->addWidget(northingLabel, row, 0);
    grid->addWidget(m_northing, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Radius"), this), row, 0);
    grid->addWidget(m_radius, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Port XTD"), this), row, 0);
    grid->addWidget(m_port, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Starboard XTD"), this), row, 0);
    grid->addWidget(m_starboard, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), this), row++, 0, 1, 2);
    // Without a grid to show, these six are hidden and take no room in the layout, though
    // ShowPosition still fills the two number fields.
    for (QWidget* widget : std::initializer_list<QWidget*>{spheroid, gridLabel, eastingLabel, northingLabel, m_easting, m_northing})
        widget->setVisible(m_editing.GridShown());

    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Must run before the user can leave a field: the m_shown values start at 0.0, and an
    // untouched position would otherwise count as an edit.
    ShowPosition();

    connect(m_latitude, &QLineEdit::editingFinished, this, [this] { OnLatitudeLeft(); });
    connect(m_longitude, &QLineEdit::editingFinished, this, [this] { OnLongitudeLeft(); });
    connect(m_easting, &QDoubleSpinBox::editingFinished, this, [this] { OnGridLeft(); });
    connect(m_northing, &QDoubleSpinBox::editingFinished, this, [this] { OnGridLeft(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CRouteWaypointDlg::ShowPosition()
{
    m_latitude->SetAngle(m_editing.latitude);
    m_longitude->SetAngle(m_editing.longitude);
    // The record is read back from the widgets because they may hold a rounded value. With three
    // decimals an easting of 1234.56789 becomes 1234.568; comparing with the unrounded number
    // would report a change on each visit.
    m_shownLatitude = m_latitude->angle.radians;
    m_shownLongitude = m_longitude->angle.radians;
    m_easting->setValue(m_editing.easting);
    m_northing->setValue(m_editing.northing);
    m_shownEasting = m_easting->value();
    m_shownNorthing = m_northing->value();
}

void CRouteWaypointDlg::OnLatitudeLeft()
{
    // Exact comparison works here, since both sides were read from the same field.
    if (m_latitude->angle.radians == m_shownLatitude)
        return;
    m_editing.LatitudeChanged(m_latitude->angle.radians);
    ShowPosition();
}

void CRouteWaypointDlg::OnLongitudeLeft()
{
    if (m_longitude->angle.radians == m_shownLongitude)
        return;
    m_editing.LongitudeChanged(m_longitude->angle.radians);
    ShowPosition();
}

void CRouteWaypointDlg::OnGridLeft()
{
    // Either number changing is enough, and both are then passed on as a pair.
    if (m_easting->value() == m_shownEasting && m_northing->value() == m_shownNorthing)
        return;
    m_editing.GridChanged(m_easting->value(), m_northing->value());
    ShowPosition();
}

void CRouteWaypointDlg::OnOK()
{
    m_editing.name = platform::qt::ToWindows1252(m_name->text());
    // Grid edits count here only through OnGridLeft, which has already turned them into the angles
    // shown.
    m_editing.latitude = m_latitude->angle.radians;
    m_editing.longitude = m_longitude->angle.radians;
    // Only the distances the user changed: the others keep their metres unrounded.
    const auto typed = [](CEditNM& field, double& miles) {
        double metres = 0.0;
        // On false the miles stay as they were and the matching changed flag becomes false.
        if (!StoreTypedMetres(field, metres))
            return false;
        // With 1852 m to the nautical mile, 926 m gives 0.5.
        miles = metres / kMetresPerNauticalMile;
        return true;
    };
    m_editing.radiusChanged = typed(*m_radius, m_editing.radiusNm);
    m_editing.portXtdChanged = typed(*m_port, m_editing.portXtdNm);
    m_editing.starboardXtdChanged = typed(*m_starboard, m_editing.starboardXtdNm);
    // Ok() takes no arguments and works from the members, so it has to follow the assignments
    // above.
    m_editing.Ok();
    accept();
}

}  // namespace tessaly
