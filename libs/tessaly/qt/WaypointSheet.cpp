/*
 * Builds the three pages that edit a waypoint and the sheet that shows them. The pages share one
 * CWaypoint and write to it while the sheet is still open, so OK only has to save it, whereas
 * Cancel has to undo what was done. Number fields are compared with the value last shown, so that
 * merely passing through one changes nothing. OnKillActive picks up a field that still has the
 * focus when its page is left. EditWaypoint ties this together: it copies the waypoint, runs the
 * sheet, then saves or restores.
 */
#include "libs/tessaly/qt/WaypointSheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>

#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "foundation/RegisteredMessages.h"
#include "outside/buoys/Buoys.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "platform/Files.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

// Builds the page, fills it from the waypoint and only then connects the signals. The page never
// assigns the waypoint's latitude or longitude itself: edits go through m_position, and
// ShowPosition then reads the waypoint again. m_position must be set up before the body runs,
// since the spheroid and grid labels take their texts from it.
CWptGeneralPP::CWptGeneralPP(CWaypoint* waypoint, bool positionFixed, bool allPages, int* symbolSize, CDatum* datum)
    : CColourPropertyPage(QStringLiteral("General"), nullptr, 610),
      m_waypoint(waypoint),
      m_symbolSize(symbolSize),
      m_position(waypoint->m_latitude, waypoint->m_longitude, datum)
{
    m_name = new QLineEdit(Text(waypoint->m_name), this);
    m_name->setObjectName(QStringLiteral("1018"));
    auto* labelText = new QLabel(QStringLiteral("Label"), this);
    labelText->setObjectName(QStringLiteral("1004"));
    m_label = new CDisplayModeComboBox(this);
    m_label->setObjectName(QStringLiteral("1006"));
    m_symbol = new CWaypointSymbolButton(this);
    m_symbol->setObjectName(QStringLiteral("1001"));
    m_symbolName = new CWaypointSymbolLabel(this);
    m_symbolName->setObjectName(QStringLiteral("1031"));
    auto* sizeText = new QLabel(QStringLiteral("Symbol Size"), this);
    m_size = new CSymbolSizeComboBox(this);
    m_size->setObjectName(QStringLiteral("7452"));

    auto* positionBox = new QGroupBox(QStringLiteral("Position"), this);
    m_latitude = new CEditLat(positionBox);
    m_latitude->setObjectName(QStringLiteral("1019"));
    m_longitude = new CEditLon(positionBox);
    m_longitude->setObjectName(QStringLiteral("1020"));
    m_spheroid = new QLabel(Text(m_position.SpheroidName()), positionBox);
    m_spheroid->setObjectName(QStringLiteral("7401"));
    m_gridLabel = new QLabel(Text(m_position.GridLabel()), positionBox);
    m_gridLabel->setObjectName(QStringLiteral("7402"));
    auto* eastingText = new QLabel(QStringLiteral("Easting"), positionBox);
    eastingText->setObjectName(QStringLiteral("7403"));
    auto* northingText = new QLabel(QStringLiteral("Northing"), positionBox);
    northingText->setObjectName(QStringLiteral("7404"));
    m_easting = new CEditDouble(positionBox);
    m_easting->setObjectName(QStringLiteral("7399"));
    m_easting->SetControlId(7399);
    m_northing = new CEditDouble(positionBox);
    m_northing->setObjectName(QStringLiteral("7400"));
    m_northing->SetControlId(7400);
    auto* grid = new QGridLayout(positionBox);
    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), positionBox), 0, 0);
    grid->addWidget(m_latitude, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), positionBox), 1, 0);
    grid->addWidget(m_longitude, 1, 1);
    grid->addWidget(m_spheroid, 2, 0, 1, 2);
    grid->addWidget(m_gridLabel, 3, 0, 1, 2);
    grid->addWidget(eastingText, 4, 0);
    grid->addWidget(m_easting, 4, 1);
    grid->addWidget(northingText, 5, 0);
    grid->addWidget(m_northing, 5, 1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    layout->addWidget(positionBox, 1, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), this), 2, 0, 1, 3);
    layout->addWidget(m_symbol, 3, 0);
    layout->addWidget(m_symbolName, 3, 1, 1, 2);
    layout->addWidget(sizeText, 4, 0);
    layout->addWidget(m_size, 4, 1, 1, 2);
    layout->addWidget(labelText, 5, 0);
    layout->addWidget(m_label, 5, 1, 1, 2);
    layout->setRowStretch(6, 1);

    if (allPages) {
        m_label->datum = datum;
        m_label->SelectMode(waypoint->m_labelMode);
        // Without a size from the caller entry 2 is shown, and a pick is stored nowhere, because
        // the handler below tests the same pointer.
        m_size->SelectSize(symbolSize ? *symbolSize : 2);
        m_symbol->SetImage(waypoint->m_symbolType);
        m_symbolName->Set(waypoint->m_symbolType);
    } else {
        // The symbol button stays: only its name, the size and the label mode go.
        for (QWidget* hidden : std::initializer_list<QWidget*>{labelText, m_label, sizeText, m_size, m_symbolName})
            hidden->hide();
    }
    if (positionFixed) {
        // The angle fields have a readOnly flag of their own beside Qt's read-only state; both are
        // set.
        m_latitude->readOnly = 1;
        m_latitude->setReadOnly(true);
        m_longitude->readOnly = 1;
        m_longitude->setReadOnly(true);
    }
    // Whether there is a grid is asked once here for the widgets. ShowPosition and OnKillActive
    // ask the same question before they touch the grid fields.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_spheroid, m_gridLabel, eastingText, northingText, m_easting, m_northing})
        widget->setVisible(m_position.GridShown());
    ShowPosition();

    // Connected after the fields have been filled, so opening the page does not write its starting
    // values back to the waypoint.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        m_waypoint->m_name = platform::qt::ToWindows1252(m_name->text());
    });
    // QComboBox reports index -1 when no entry is current; that must not be stored as a label
    // mode.
    connect(m_label, &QComboBox::currentIndexChanged, this, [this](int mode) {
        if (mode >= 0)
            m_waypoint->m_labelMode = mode;
    });
    // The size goes to the caller the moment it is picked, whatever the sheet's outcome.
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_symbolSize && index >= 0)
            *m_symbolSize = index;
    });
    connect(m_latitude, &QLineEdit::editingFinished, this, [this] { OnLatitudeLeft(); });
    connect(m_longitude, &QLineEdit::editingFinished, this, [this] { OnLongitudeLeft(); });
    connect(m_easting, &QLineEdit::editingFinished, this, [this] { OnGridLeft(); });
    connect(m_northing, &QLineEdit::editingFinished, this, [this] { OnGridLeft(); });
    // The symbol button posts UM_CLICKED (wParam: the symbol) to this page.
    m_messages = std::make_unique<platform::qt::MessageMap>(this);
    m_messages->On(UM_CLICKED, [this](const platform::RegisteredMessage& message) -> std::intptr_t {
        OnSymbolPicked(static_cast<int>(message.wParam));
        return 0;
    });
}

CWptGeneralPP::~CWptGeneralPP() = default;

// Refreshes all position fields from one position, so that an edit in degrees also moves the grid
// values and the other way round. The m_shown values are read back from the controls, not taken
// from the waypoint: a control may round what it is given, and comparing with the unrounded value
// would make an untouched field look edited.
void CWptGeneralPP::ShowPosition()
{
    m_latitude->SetAngle(m_waypoint->m_latitude);
    m_longitude->SetAngle(m_waypoint->m_longitude);
    m_shownLatitude = m_latitude->angle.radians;
    m_shownLongitude = m_longitude->angle.radians;
    if (!m_position.GridShown())
        return;
    m_easting->SetValue(m_position.easting);
    m_northing->SetValue(m_position.northing);
    m_shownEasting = m_easting->GetValue();
    m_shownNorthing = m_northing->GetValue();
}

// The exact comparison of doubles is intended, as m_shownLatitude came from this same control. If
// the angle is unchanged, the waypoint keeps its full precision instead of taking the value as
// displayed.
void CWptGeneralPP::OnLatitudeLeft()
{
    if (m_latitude->angle.radians == m_shownLatitude)
        return;
    m_position.LatitudeChanged(m_latitude->angle.radians);
    ShowPosition();
}

void CWptGeneralPP::OnLongitudeLeft()
{
    if (m_longitude->angle.radians == m_shownLongitude)
        return;
    m_position.LongitudeChanged(m_longitude->angle.radians);
    // Also renews the m_shown values, so a second call for the same edit, for instance from
    // OnKillActive, returns at the comparison above.
    ShowPosition();
}

void CWptGeneralPP::OnGridLeft()
{
    // Both fields are read as they stand, so leaving one applies the other as shown.
    const double easting = m_easting->GetValue();
    const double northing = m_northing->GetValue();
    // With 500000 and 200000 shown, leaving either field untouched ends here. Typing 200100 as
    // northing passes 500000 and 200100 on together.
    if (easting == m_shownEasting && northing == m_shownNorthing)
        return;
    // An easting or northing that does not read as a number leaves the waypoint alone. The text
    // stays in its field and the m_shown values stay as they were, so a corrected entry is still
    // noticed.
    if (easting == CEditDouble::kNoValue || northing == CEditDouble::kNoValue)
        return;
    m_position.GridChanged(easting, northing);
    ShowPosition();
}

// The number goes to the waypoint first; the button and the name beside it are then set from the
// same number so the three agree.
void CWptGeneralPP::OnSymbolPicked(int symbol)
{
    m_waypoint->m_symbolType = symbol;
    m_symbol->SetImage(symbol);
    m_symbolName->Set(symbol);
    update();
}

bool CWptGeneralPP::OnKillActive()
{
    // The field that has the focus when the page is left has not reported its end yet.
    m_waypoint->m_name = platform::qt::ToWindows1252(m_name->text());
    // The order matters little once an edit has been taken: a changed latitude runs ShowPosition,
    // which rewrites the longitude and grid fields and their m_shown values, so the later calls
    // find nothing new. Without a grid the easting and northing fields were never filled and must
    // not be read.
    OnLatitudeLeft();
    OnLongitudeLeft();
    if (m_position.GridShown())
        OnGridLeft();
    return true;
}

// The alarm circle is stored in the waypoint's range ring settings: the alarm distance is
// rangeNauticalMiles and the check box is drawRings. Nothing else in those settings is changed by
// this page than these two and the ring's colour, width and style.
CWptArrivalRadiusPP::CWptArrivalRadiusPP(CWaypoint* waypoint)
    : CColourPropertyPage(QStringLiteral("Arrival"), nullptr, 607), m_waypoint(waypoint)
{
    const RangeRingSettings& rings = waypoint->m_rangeRings.settings;
    m_show = new QCheckBox(QStringLiteral("Show alarm range"), this);
    m_show->setObjectName(QStringLiteral("1033"));
    m_show->setChecked(rings.drawRings);
    m_radius = new CEditDouble(this);
    m_radius->setObjectName(QStringLiteral("1017"));
    m_radius->SetControlId(1017);
    m_radius->SetFormat(6, 1);
    m_radius->SetValue(rings.rangeNauticalMiles);
    // Read back after formatting, so that it equals what GetValue gives for an untouched field.
    // Should a stored 0.25 come back as 0.3, leaving the field would still not overwrite the 0.25.
    m_shownRadius = m_radius->GetValue();
    m_colour = new CColourPickerComboBoxEx(this);
    m_colour->setObjectName(QStringLiteral("7439"));
    m_width = new CLineWidthComboBox(this);
    m_width->setObjectName(QStringLiteral("7410"));
    m_style = new CLineStyleComboBoxEx(this);
    m_style->setObjectName(QStringLiteral("7445"));
    m_styleText = new QLabel(QStringLiteral("Line Style"), this);
    m_styleText->setObjectName(QStringLiteral("7446"));
    {
        // Opening shows the settings; a ring colour outside the palette selects the first
        // entry but stays the waypoint's colour until another entry is picked.
        const QSignalBlocker colourQuiet(m_colour);
        const QSignalBlocker widthQuiet(m_width);
        const QSignalBlocker styleQuiet(m_style);
        m_width->SelectWidth(rings.lineWidth);
        m_colour->FillColours();
        m_colour->SelectColour(rings.ringColour);
        // The style box gets the waypoint's own colour, which differs from the entry selected in
        // the colour box when that colour is outside the palette.
        m_style->SetColour(rings.ringColour);
        m_style->SelectStyle(rings.lineStyle);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_show, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Trigger arrival alarm at:"), this), 1, 0);
    layout->addWidget(m_radius, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("NM"), this), 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Colour of Alarm Circle"), this), 2, 0);
    layout->addWidget(m_colour, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Line Thickness of Arrival Alarm Circle"), this), 3, 0);
    layout->addWidget(m_width, 3, 1, 1, 2);
    layout->addWidget(m_styleText, 4, 0);
    layout->addWidget(m_style, 4, 1, 1, 2);
    layout->setRowStretch(5, 1);
    ShowStyle();

    connect(m_radius, &QLineEdit::editingFinished, this, [this] { OnRadiusLeft(); });
    connect(m_show, &QCheckBox::toggled, this,
            [this](bool on) { m_waypoint->m_rangeRings.settings.drawRings = on; });
    connect(m_colour, &QComboBox::currentIndexChanged, this, [this](int) {
        const std::uint32_t colour = m_colour->GetSelectedColour();
        m_waypoint->m_rangeRings.settings.ringColour = colour;
        // Keeps the style box in the colour just picked.
        m_style->SetColour(colour);
    });
    connect(m_width, &QComboBox::currentIndexChanged, this, [this](int) {
        // The width has to be stored before ShowStyle, which reads it from the waypoint and not
        // from the box.
        m_waypoint->m_rangeRings.settings.lineWidth = m_width->GetWidth();
        ShowStyle();
    });
    connect(m_style, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_waypoint->m_rangeRings.settings.lineStyle = m_style->GetStyle();
    });
}

// Hiding the style box leaves lineStyle as it is. Going from width 1 to 3 hides the box, and going
// back to 1 shows it again with the earlier style still in the waypoint.
void CWptArrivalRadiusPP::ShowStyle()
{
    // Only a thin circle can be drawn in a pen style other than solid.
    const bool shown = m_waypoint->m_rangeRings.settings.lineWidth == 1;
    m_style->setVisible(shown);
    m_styleText->setVisible(shown);
}

void CWptArrivalRadiusPP::OnRadiusLeft()
{
    const double radius = m_radius->GetValue();
    if (radius == m_shownRadius)
        return;
    // A text that reads as no number is a radius of 0.
    m_waypoint->m_rangeRings.settings.rangeNauticalMiles = radius == CEditDouble::kNoValue ? 0.0 : radius;
    // Remembers the value as read, kNoValue included. An unreadable text thus stores 0 once, and
    // leaving the same text a second time returns at the comparison above.
    m_shownRadius = radius;
}

// Colour, width and style are already in the waypoint from their own signals. The radius is the
// one that may still be pending, as its signal waits for the field to be left.
bool CWptArrivalRadiusPP::OnKillActive()
{
    OnRadiusLeft();
    m_waypoint->m_rangeRings.settings.drawRings = m_show->isChecked();
    return true;
}

// The text is set in the widget's constructor, before textChanged is connected, so opening the
// page does not rewrite the description.
CWptDescriptionPP::CWptDescriptionPP(CWaypoint* waypoint)
    : CColourPropertyPage(QStringLiteral("Description"), nullptr, 193), m_waypoint(waypoint)
{
    m_text = new QPlainTextEdit(Text(waypoint->m_description), this);
    m_text->setObjectName(QStringLiteral("1009"));
    // Lines run on as typed, scrolled sideways rather than wrapped.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    // Kept in the waypoint as it is typed: only the page shown is told when the sheet closes.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { OnKillActive(); });
}

// Converts the whole text each time. It runs on every change of the text, so the waypoint is up to
// date even if the sheet closes while another page is shown.
bool CWptDescriptionPP::OnKillActive()
{
    m_waypoint->m_description = platform::qt::ToWindows1252(m_text->toPlainText());
    return true;
}

// Returns true only when the sheet was accepted, whether or not the save worked, so true does not
// mean that the file is up to date. With allPages false the sheet has the General page alone. A
// size picked there is not part of the waypoint and is not undone on Cancel.
bool EditWaypoint(CWaypoint* waypoint, bool positionFixed, bool allPages, CDatum* datum, int* symbolSize)
{
    if (!waypoint)
        return false;
    // Has to be copied before the pages are made, since they write to *waypoint while the sheet is
    // open.
    const CWaypoint before = *waypoint;
    CColourPropertySheet sheet(Text(waypoint->m_name));
    sheet.AddPage(new CWptGeneralPP(waypoint, positionFixed, allPages, symbolSize, datum));
    if (allPages) {
        sheet.AddPage(new CWptArrivalRadiusPP(waypoint));
        sheet.AddPage(new CWptDescriptionPP(waypoint));
    }
    // Anything but acceptance, closing the window included, falls through to the undo below.
    if (sheet.exec() == QDialog::Accepted) {
        WriteSaying(*waypoint);  // the edit is kept either way; a failed save is said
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
