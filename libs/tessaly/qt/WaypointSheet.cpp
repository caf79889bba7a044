#include "libs/tessaly/qt/WaypointSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <filesystem>

#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "libs/tessaly/WaypointExports.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

QString Text(const std::string& text)
{
    return platform::qt::FromWindows1252(text);
}

}  // namespace

CWptGeneralPP::CWptGeneralPP(CWaypoint* waypoint, bool positionFixed, bool allPages, int* symbolSize)
    : CColourPropertyPage(QStringLiteral("General"), nullptr, 610), m_waypoint(waypoint), m_symbolSize(symbolSize)
{
    m_name = new QLineEdit(Text(waypoint->m_name), this);
    m_name->setObjectName(QStringLiteral("1018"));
    m_latitude = new CEditLat(this);
    m_latitude->setObjectName(QStringLiteral("1019"));
    m_latitude->SetAngle(waypoint->m_latitude);
    m_longitude = new CEditLon(this);
    m_longitude->setObjectName(QStringLiteral("1020"));
    m_longitude->SetAngle(waypoint->m_longitude);
    m_latitude->setReadOnly(positionFixed);
    m_longitude->setReadOnly(positionFixed);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("7452"));
    for (int size = 0; size <= 4; ++size)
        m_size->addItem(QString::number(size));
    m_size->setCurrentIndex(symbolSize && *symbolSize >= 0 && *symbolSize <= 4 ? *symbolSize : 2);
    m_label = new QComboBox(this);
    m_label->setObjectName(QStringLiteral("1006"));
    m_label->addItems({QStringLiteral("No Label"), QStringLiteral("Name Only"), QStringLiteral("Position Only"),
                       QStringLiteral("Name and Position")});
    m_label->setCurrentIndex(waypoint->m_labelMode);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Latitude:"), m_latitude);
    form->addRow(QStringLiteral("Longitude:"), m_longitude);
    form->addRow(QStringLiteral("Symbol Size"), m_size);
    form->addRow(QStringLiteral("Label"), m_label);
    form->addRow(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), this));
    m_size->setVisible(allPages);
    m_label->setVisible(allPages);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_waypoint->m_name = platform::qt::ToWindows1252(text);
    });
    // The size goes to the caller the moment it is picked, whatever the sheet's outcome.
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_symbolSize && index >= 0)
            *m_symbolSize = index;
    });
}

bool CWptGeneralPP::OnKillActive()
{
    m_waypoint->m_name = platform::qt::ToWindows1252(m_name->text());
    m_waypoint->m_latitude = m_latitude->angle.radians;
    m_waypoint->m_longitude = m_longitude->angle.radians;
    if (m_label->currentIndex() >= 0)
        m_waypoint->m_labelMode = m_label->currentIndex();
    return true;
}

CWptArrivalRadiusPP::CWptArrivalRadiusPP(CWaypoint* waypoint)
    : CColourPropertyPage(QStringLiteral("Arrival"), nullptr, 607), m_waypoint(waypoint)
{
    const RangeRingSettings& rings = waypoint->m_rangeRings.settings;
    m_show = new QCheckBox(QStringLiteral("Show alarm range"), this);
    m_show->setObjectName(QStringLiteral("1033"));
    m_show->setChecked(rings.drawRings);
    m_radius = new QDoubleSpinBox(this);
    m_radius->setObjectName(QStringLiteral("1017"));
    m_radius->setDecimals(1);
    m_radius->setRange(0.0, 9999.9);
    m_radius->setValue(rings.rangeNauticalMiles);
    m_width = new QComboBox(this);
    m_width->setObjectName(QStringLiteral("7410"));
    m_width->addItems({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")});
    m_width->setCurrentIndex(rings.lineWidth == 2 ? 1 : rings.lineWidth == 4 ? 2 : 0);
    auto* form = new QFormLayout(this);
    form->addRow(m_show);
    form->addRow(QStringLiteral("Trigger arrival alarm at:"), m_radius);
    form->addRow(QStringLiteral("Line Thickness of Arrival Alarm Circle"), m_width);
}

bool CWptArrivalRadiusPP::OnKillActive()
{
    RangeRingSettings& rings = m_waypoint->m_rangeRings.settings;
    rings.drawRings = m_show->isChecked();
    rings.rangeNauticalMiles = m_radius->value();
    rings.lineWidth = m_width->currentIndex() == 1 ? 2 : m_width->currentIndex() == 2 ? 4 : 1;
    return true;
}

CWptDescriptionPP::CWptDescriptionPP(CWaypoint* waypoint)
    : CColourPropertyPage(QStringLiteral("Description"), nullptr, 193), m_waypoint(waypoint)
{
    m_text = new QPlainTextEdit(Text(waypoint->m_description), this);
    m_text->setObjectName(QStringLiteral("1009"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    // Kept in the waypoint as it is typed: only the page shown is told when the sheet closes.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { OnKillActive(); });
}

bool CWptDescriptionPP::OnKillActive()
{
    m_waypoint->m_description = platform::qt::ToWindows1252(m_text->toPlainText());
    return true;
}

bool EditWaypoint(CWaypoint* waypoint, bool positionFixed, bool allPages, CDatum* /*datum*/, int* symbolSize)
{
    if (!waypoint)
        return false;
    const CWaypoint before = *waypoint;
    CColourPropertySheet sheet(Text(waypoint->m_name));
    sheet.AddPage(new CWptGeneralPP(waypoint, positionFixed, allPages, symbolSize));
    if (allPages) {
        sheet.AddPage(new CWptArrivalRadiusPP(waypoint));
        sheet.AddPage(new CWptDescriptionPP(waypoint));
    }
    if (sheet.exec() == QDialog::Accepted) {
        waypoint->WriteFile();
        return true;
    }
    // Undone from the waypoint's file; a waypoint without one gets back what it held, not the
    // defaults a missing file would give.
    if (!waypoint->m_fileTitle.empty() && platform::FindIgnoringCase(CWaypoint::GetFilePath(waypoint->m_fileTitle)))
        waypoint->Open(waypoint->m_fileTitle);
    else
        *waypoint = before;
    return false;
}

}  // namespace tessaly
