/*
 * Builds the pages of a modal sheet around one shared model and copies the result to the caller's
 * waypoint only after acceptance. Each page fills its controls from the model first and connects
 * their signals afterwards, so the filling is not taken for an edit. Combo boxes store at once;
 * typed fields store when editing ends and again in OnKillActive. The colour, width and style of
 * the arrival circle are class-wide settings and not part of the copy, so cancelling does not undo
 * them.
 */
#include "routes/qt/WaypointSheet.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "foundation/RegisteredMessages.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"
#include "routes/DatumFields.h"
#include "routes/qt/MultiLineText.h"

namespace {

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

constexpr int kNameLimit = 256;

}  // namespace

// ---- General ------------------------------------------------------------------------------

CWptGeneralPP::CWptGeneralPP(CWaypointSheetModel& model, QWidget* parent)
    : CColourPropertyPage(QStringLiteral("General"), parent, kTemplateId), model_(model)
{
    const CWaypoint& w = model_.Copy();
    auto* layout = new QGridLayout(this);
    name_ = new QLineEdit(FromWindows1252(w.name), this);
    // Also cuts a longer name already in the field, as the limit is set after the text.
    name_->setMaxLength(kNameLimit);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    layout->addWidget(name_, 0, 1, 1, 2);
    auto* labelCaption = new QLabel(QStringLiteral("Label"), this);
    label_ = new CDisplayModeComboBox(this);
    layout->addWidget(labelCaption, 1, 0);
    layout->addWidget(label_, 1, 1, 1, 2);
    symbol_ = new CWaypointSymbolButton(this);
    symbolName_ = new CWaypointSymbolLabel(this);
    auto* sizeCaption = new QLabel(QStringLiteral("Symbol Size"), this);
    symbolSize_ = new CSymbolSizeComboBox(this);
    layout->addWidget(symbol_, 2, 0);
    layout->addWidget(symbolName_, 2, 1);
    layout->addWidget(sizeCaption, 3, 0);
    layout->addWidget(symbolSize_, 3, 1);

    auto* positionBox = new QGroupBox(QStringLiteral("Position"), this);
    auto* grid = new QGridLayout(positionBox);
    latitude_ = new CEditLat(positionBox);
    longitude_ = new CEditLon(positionBox);
    latitude_->SetControlId(1015);
    longitude_->SetControlId(1014);
    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), positionBox), 0, 0);
    grid->addWidget(latitude_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), positionBox), 1, 0);
    grid->addWidget(longitude_, 1, 1);
    auto* ellipsoid = new QLabel(FromWindows1252(DatumEllipsoidName(model_.Datum())), positionBox);
    auto* transformation = new QLabel(FromWindows1252(DatumTransformationName(model_.Datum())), positionBox);
    auto* eastingCaption = new QLabel(QStringLiteral("Easting"), positionBox);
    auto* northingCaption = new QLabel(QStringLiteral("Northing"), positionBox);
    easting_ = new CEditDouble(positionBox);
    northing_ = new CEditDouble(positionBox);
    easting_->SetControlId(7399);
    northing_->SetControlId(7400);
    grid->addWidget(ellipsoid, 2, 0, 1, 2);
    grid->addWidget(transformation, 3, 0, 1, 2);
    grid->addWidget(eastingCaption, 4, 0);
    grid->addWidget(easting_, 4, 1);
    grid->addWidget(northingCaption, 5, 0);
    grid->addWidget(northing_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), positionBox), 6, 0, 1, 2);
    layout->addWidget(positionBox, 4, 0, 1, 3);
    layout->setRowStretch(5, 1);

    // A route point's controls are created all the same and only hidden, so the pointers stay
    // valid for the accessors and the connections below.
    if (model_.Full()) {
        label_->datum = model_.Datum();
        label_->SelectMode(w.labelMode);
        symbolSize_->SelectSize(model_.SymbolSize());
        symbol_->SetImage(w.symbol);
        symbolName_->Set(w.symbol);
    } else {
        // The list type is spelled out because the pointers have different classes and no common
        // type could be deduced.
        for (QWidget* hidden : std::initializer_list<QWidget*>{labelCaption, label_, sizeCaption, symbolSize_, symbol_,
                                                               symbolName_})
            hidden->hide();
    }
    // The y part of a position is the latitude and x the longitude, both in radians.
    latitude_->SetAngle(w.position.y);
    longitude_->SetAngle(w.position.x);
    // Applies to an active waypoint, for example. The handlers ask the model again, because
    // OnKillActive calls them whether or not the fields can be typed in.
    if (model_.PositionReadOnly()) {
        latitude_->readOnly = 1;
        latitude_->setReadOnly(true);
        longitude_->readOnly = 1;
        longitude_->setReadOnly(true);
    }
    if (!model_.HasGrid()) {
        for (QWidget* hidden : std::initializer_list<QWidget*>{ellipsoid, transformation, eastingCaption,
                                                               northingCaption, easting_, northing_})
            hidden->hide();
    }
    ShowGrid();

    connect(name_, &QLineEdit::editingFinished, this, &CWptGeneralPP::OnNameEdited);
    connect(label_, &QComboBox::currentIndexChanged, this, [this](int mode) {
        // The index is -1 when nothing is selected, which is no mode to store.
        if (mode >= 0)
            model_.SetLabelMode(mode);
    });
    connect(symbolSize_, &QComboBox::currentIndexChanged, this, [this](int size) {
        if (size >= 0)
            model_.SetSymbolSize(size);
    });
    connect(latitude_, &QLineEdit::editingFinished, this, &CWptGeneralPP::OnLatitudeEdited);
    connect(longitude_, &QLineEdit::editingFinished, this, &CWptGeneralPP::OnLongitudeEdited);
    // Both grid fields share one handler, since a position can only be worked out from the pair.
    connect(easting_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(easting_); });
    connect(northing_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(northing_); });
    // The symbol button posts UM_CLICKED (wParam: the symbol) to this page.
    messages_ = std::make_unique<platform::qt::MessageMap>(this);
    // The message is posted, so the pick takes effect when the event loop next runs and not inside
    // the button's click.
    messages_->On(UM_CLICKED, [this](const platform::RegisteredMessage& m) -> std::intptr_t {
        OnSymbolPicked(static_cast<int>(m.wParam));
        return 0;
    });
}

// Defined here because the header only declares MessageMap, and the unique_ptr needs the complete
// type to delete it.
CWptGeneralPP::~CWptGeneralPP() = default;

// Works out easting and northing from the position in the model, never from the text of the angle
// fields. Does nothing without a grid.
void CWptGeneralPP::ShowGrid()
{
    if (!model_.HasGrid())
        return;
    const tagXY en = model_.Grid();
    easting_->SetValue(en.x);
    northing_->SetValue(en.y);
}

void CWptGeneralPP::OnNameEdited() { model_.SetName(ToWindows1252(name_->text())); }

// Text that is no valid latitude is not stored, so the model keeps its last good value. Both grid
// fields are refreshed because a change in one angle can move both numbers.
void CWptGeneralPP::OnLatitudeEdited()
{
    if (model_.PositionReadOnly() || !latitude_->valid)
        return;
    model_.SetLatitude(latitude_->angle.radians);
    ShowGrid();
}

void CWptGeneralPP::OnLongitudeEdited()
{
    if (model_.PositionReadOnly() || !longitude_->valid)
        return;
    model_.SetLongitude(longitude_->angle.radians);
    ShowGrid();
}

// Runs in the opposite direction to ShowGrid. `edit` only tells which field was left; the
// conversion takes both. If an easting is typed while the northing is still empty, nothing changes
// until the northing is finished too.
void CWptGeneralPP::OnGridEdited(CEditDouble* edit)
{
    if (edit->GetValue() == CEditDouble::kNoValue)
        return;
    const double easting = easting_->GetValue();
    const double northing = northing_->GetValue();
    if (easting == CEditDouble::kNoValue || northing == CEditDouble::kNoValue || !model_.SetGrid(easting, northing))
        return;
    // Read back from the model after the conversion. The grid fields are not rewritten, so the
    // typed numbers stay as entered.
    latitude_->SetAngle(model_.Copy().position.y);
    longitude_->SetAngle(model_.Copy().position.x);
}

void CWptGeneralPP::OnSymbolPicked(int symbol)
{
    model_.SetSymbol(symbol);
    // Shows what the model now holds and not the argument, so picture, name and stored symbol
    // agree.
    symbol_->SetImage(model_.Copy().symbol);
    symbolName_->Set(model_.Copy().symbol);
    update();
}

bool CWptGeneralPP::OnKillActive()
{
    // The field that has the focus when the page is left has not reported its end yet.
    OnNameEdited();
    // These skip an invalid or read-only angle, so leaving the page never stores one and is never
    // refused.
    OnLatitudeEdited();
    OnLongitudeEdited();
    return true;
}

// ---- Arrival ------------------------------------------------------------------------------

CWptArrivalRadiusPP::CWptArrivalRadiusPP(CWaypointSheetModel& model, QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Arrival"), parent, kTemplateId), model_(model)
{
    auto* layout = new QGridLayout(this);
    show_ = new QCheckBox(QStringLiteral("Show alarm range"), this);
    radius_ = new CEditDouble(this);
    radius_->SetFormat(6, 1);
    radius_->SetControlId(1019);
    colour_ = new CColourPickerComboBoxEx(this);
    width_ = new CLineWidthComboBox(this);
    style_ = new CLineStyleComboBoxEx(this);
    styleCaption_ = new QLabel(QStringLiteral("Line Style"), this);
    layout->addWidget(show_, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Trigger arrival alarm at:"), this), 1, 0);
    layout->addWidget(radius_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("NM"), this), 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Colour of Alarm Circle"), this), 2, 0);
    layout->addWidget(colour_, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Line Thickness of Arrival Alarm Circle"), this), 3, 0);
    layout->addWidget(width_, 3, 1, 1, 2);
    layout->addWidget(styleCaption_, 4, 0);
    layout->addWidget(style_, 4, 1, 1, 2);
    layout->setRowStretch(5, 1);

    // Radius and visibility belong to this waypoint's copy and are dropped on cancel; width,
    // colour and style below are read from settings common to all waypoints.
    radius_->SetValue(model_.Copy().arrivalRadius);
    show_->setChecked(model_.Copy().showArrivalCircle);
    width_->SelectWidth(CWaypointSheetModel::ArrivalWidth());
    colour_->SelectColour(CWaypointSheetModel::ArrivalColour());
    style_->SetColour(CWaypointSheetModel::ArrivalColour());
    style_->SelectStyle(CWaypointSheetModel::ArrivalStyle());
    ShowStyle();

    connect(radius_, &QLineEdit::editingFinished, this, &CWptArrivalRadiusPP::OnRadiusEdited);
    connect(show_, &QCheckBox::toggled, this, [this](bool on) { model_.SetShowArrivalCircle(on); });
    connect(colour_, &QComboBox::currentIndexChanged, this, [this](int) {
        // The style list is given the new colour as well, to keep it in step with the colour
        // chosen.
        CWaypointSheetModel::SetArrivalColour(colour_->GetSelectedColour());
        style_->SetColour(colour_->GetSelectedColour());
    });
    connect(width_, &QComboBox::currentIndexChanged, this, [this](int) {
        // Stored before ShowStyle, which decides from the stored width and not from the combo box.
        CWaypointSheetModel::SetArrivalWidth(width_->GetWidth());
        ShowStyle();
    });
    connect(style_, &QComboBox::currentIndexChanged, this,
            [this](int) { CWaypointSheetModel::SetArrivalStyle(style_->GetStyle()); });
}

// Hides the style choice together with its caption. With thickness 1 it is shown; choosing
// "Medium" stores 2 and hides it. The stored style itself is left alone.
void CWptArrivalRadiusPP::ShowStyle()
{
    const bool shown = CWaypointSheetModel::ArrivalStyleShown();
    style_->setVisible(shown);
    styleCaption_->setVisible(shown);
}

// An empty field leaves the last radius in place.
void CWptArrivalRadiusPP::OnRadiusEdited()
{
    const double radius = radius_->GetValue();
    if (radius != CEditDouble::kNoValue)
        model_.SetArrivalRadius(radius);
}

bool CWptArrivalRadiusPP::OnKillActive()
{
    // Only the radius needs this; the other controls on the page store each change as it happens.
    OnRadiusEdited();
    return true;
}

// ---- Description --------------------------------------------------------------------------

CWptDescriptionPP::CWptDescriptionPP(CWaypointSheetModel& model, QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Description"), parent, kTemplateId), model_(model)
{
    text_ = new QPlainTextEdit(this);
    text_->setPlainText(ShownMultiLineText(model_.Copy().description));
    (new QVBoxLayout(this))->addWidget(text_);
    // QPlainTextEdit has no editingFinished signal, so the loss of focus is watched instead.
    text_->installEventFilter(this);
}

// Turns the editor's line breaks into the stored form and applies the kMaxText limit: "Red\nlit"
// is kept as "Red\r\nlit".
void CWptDescriptionPP::Store() { model_.SetDescription(StoredMultiLineText(text_->toPlainText(), kMaxText)); }

bool CWptDescriptionPP::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes on to the base class, so the editor handles its
    // loss of focus as usual.
    if (watched == text_ && event->type() == QEvent::FocusOut)
        Store();
    return CColourPropertyPage::eventFilter(watched, event);
}

bool CWptDescriptionPP::OnKillActive()
{
    Store();
    return true;
}

// ---- The sheet ----------------------------------------------------------------------------

int EditWaypoint(CWaypoint& waypoint, bool full, CDatum* datum, SYMBOL_SIZE* symbolSize, QWidget* parent)
{
    // Declared before the sheet so that it outlives it; the pages hold references to this model.
    CWaypointSheetModel model(waypoint, full, datum, symbolSize);
    CColourPropertySheet sheet(FromWindows1252(model.Caption()), parent);
    auto* general = new CWptGeneralPP(model);
    sheet.AddPage(general);
    sheet.AddPage(new CWptArrivalRadiusPP(model));
    // Added last, so General stays page 0 and Arrival page 1 with or without it.
    if (full)
        sheet.AddPage(new CWptDescriptionPP(model));
    // Returning here skips ApplyTo, which leaves the caller's waypoint untouched. Settings stored
    // at once, such as the arrival circle's width, keep their new values.
    if (sheet.exec() != QDialog::Accepted)
        return kIdCancel;
    model.ApplyTo(waypoint);
    return kIdOk;
}
