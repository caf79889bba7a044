/*
 * Runs the two-page sheet for one boundary mark over the copy held by CBoundaryMarkSheetModel. On
 * the General page an edited latitude or longitude goes into the copy and refreshes the grid
 * fields, and an edited easting or northing does the reverse; name, label mode and symbol are
 * stored when the page is left. The Description page fills a separate string. EditBoundaryMark
 * puts that string into the copy and the copy into the caller's mark only after the sheet is
 * accepted, so a cancel changes nothing.
 */
#include "routes/qt/BoundaryMarkSheet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/DatumFields.h"
#include "routes/qt/MultiLineText.h"

namespace {

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

constexpr int kNameLimit = 256;

}  // namespace

// Keeps a reference to the model, which must outlive the page. The widgets are laid out, filled
// from the copy and only then connected.
CBoundaryMarkGeneralPP::CBoundaryMarkGeneralPP(CBoundaryMarkSheetModel& model, QWidget* parent)
    : CColourPropertyPage(QStringLiteral("General"), parent, kTemplateId), model_(model)
{
    const BoundaryMarkDef& mark = model_.Copy();
    auto* layout = new QGridLayout(this);
    name_ = new QLineEdit(FromWindows1252(mark.name), this);
    name_->setMaxLength(kNameLimit);
    label_ = new CDisplayModeComboBox(this);
    symbol_ = new CVertexSymbolComboEx(this);
    layout->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Display"), this), 1, 0);
    layout->addWidget(label_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Symbol"), this), 2, 0);
    layout->addWidget(symbol_, 2, 1);

    auto* positionBox = new QGroupBox(QStringLiteral("Position"), this);
    auto* grid = new QGridLayout(positionBox);
    latitude_ = new CEditLat(positionBox);
    longitude_ = new CEditLon(positionBox);
    latitude_->SetControlId(1029);
    longitude_->SetControlId(1030);
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), positionBox), 0, 0);
    grid->addWidget(latitude_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), positionBox), 1, 0);
    grid->addWidget(longitude_, 1, 1);
    auto* ellipsoid = new QLabel(FromWindows1252(DatumEllipsoidName(model_.Datum())), positionBox);
    auto* gridName = new QLabel(FromWindows1252(DatumGridName(model_.Datum())), positionBox);
    ellipsoid->setAlignment(Qt::AlignCenter);
    gridName->setAlignment(Qt::AlignCenter);
    auto* eastingCaption = new QLabel(QStringLiteral("Easting"), positionBox);
    auto* northingCaption = new QLabel(QStringLiteral("Northing"), positionBox);
    easting_ = new CEditDouble(positionBox);
    northing_ = new CEditDouble(positionBox);
    easting_->SetControlId(7406);
    northing_->SetControlId(7405);
    grid->addWidget(ellipsoid, 2, 0, 1, 2);
    grid->addWidget(gridName, 3, 0, 1, 2);
    grid->addWidget(eastingCaption, 4, 0);
    grid->addWidget(easting_, 4, 1);
    grid->addWidget(northingCaption, 5, 0);
    grid->addWidget(northing_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), positionBox), 6, 0, 1, 2);
    layout->addWidget(positionBox, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    // The datum goes in before the mode is selected because the modes on offer depend on it:
    // without a grid there are four.
    label_->datum = model_.Datum();
    label_->SelectMode(mark.labelMode);
    // The box must have its entries before an index can be chosen; a QComboBox without items stays
    // at -1. The symbol is stored as that index.
    symbol_->Fill(model_.Boundary().colour);
    symbol_->setCurrentIndex(mark.symbol);
    // The position holds longitude in x and latitude in y, both in radians.
    latitude_->SetAngle(mark.position.y);
    longitude_->SetAngle(mark.position.x);
    // Without a grid the fields are hidden but still exist, so the accessors and connections need
    // no null checks. The list names its element type because labels and edit fields have no
    // common type the compiler could deduce.
    if (!model_.HasGrid()) {
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{ellipsoid, gridName, eastingCaption, northingCaption, easting_, northing_})
            hidden->hide();
    }
    ShowGrid();

    connect(latitude_, &QLineEdit::editingFinished, this, &CBoundaryMarkGeneralPP::OnLatitudeEdited);
    connect(longitude_, &QLineEdit::editingFinished, this, &CBoundaryMarkGeneralPP::OnLongitudeEdited);
    connect(easting_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(easting_); });
    connect(northing_, &QLineEdit::editingFinished, this, [this] { OnGridEdited(northing_); });
}

// Takes easting and northing from the model's position, so it must run after the position is
// stored. Both fields are set each time, since a change of latitude or longitude alone can shift
// both.
void CBoundaryMarkGeneralPP::ShowGrid()
{
    if (!model_.HasGrid())
        return;
    const tagXY en = model_.Grid();
    easting_->SetValue(en.x);
    northing_->SetValue(en.y);
}

void CBoundaryMarkGeneralPP::OnLatitudeEdited()
{
    // Text that is no valid angle leaves the stored latitude and the grid fields as they were.
    if (!latitude_->valid)
        return;
    model_.SetLatitude(latitude_->angle.radians);
    ShowGrid();
}

void CBoundaryMarkGeneralPP::OnLongitudeEdited()
{
    if (!longitude_->valid)
        return;
    model_.SetLongitude(longitude_->angle.radians);
    ShowGrid();
}

// Handles either grid field. The edited one is tested first, but a grid position needs the pair,
// so both are then read. With one of them empty, or when SetGrid refuses the values, latitude and
// longitude keep what they show.
void CBoundaryMarkGeneralPP::OnGridEdited(CEditDouble* edit)
{
    if (edit->GetValue() == CEditDouble::kNoValue)
        return;
    const double easting = easting_->GetValue();
    const double northing = northing_->GetValue();
    if (easting == CEditDouble::kNoValue || northing == CEditDouble::kNoValue || !model_.SetGrid(easting, northing))
        return;
    // Shown from the copy, so the fields give the position SetGrid actually stored.
    latitude_->SetAngle(model_.Copy().position.y);
    longitude_->SetAngle(model_.Copy().position.x);
}

bool CBoundaryMarkGeneralPP::OnKillActive()
{
    const std::string name = ToWindows1252(name_->text());
    const auto check = model_.CheckName(name);
    // The name is checked before anything is stored, so a refusal leaves the whole copy as it was.
    // The field goes back to the name the mark had at the start: BM1 changed to the taken name BM2
    // shows BM1 again. Returning false keeps the page open.
    if (check != CBoundaryMarkSheetModel::NameCheck::Ok) {
        UserMessage(CBoundaryMarkSheetModel::NameMessage(check), this);
        name_->setText(FromWindows1252(model_.StartingName()));
        name_->setFocus();
        return false;
    }
    model_.SetName(name);
    model_.Copy().labelMode = label_->GetMode();
    model_.Copy().symbol = symbol_->currentIndex();
    // Read once more because an angle can be in the field without editingFinished having been
    // sent. An invalid field keeps the last stored angle.
    if (latitude_->valid)
        model_.SetLatitude(latitude_->angle.radians);
    if (longitude_->valid)
        model_.SetLongitude(longitude_->angle.radians);
    return true;
}

// Writes into the caller's string when the page is left, so that string must still be there at
// that moment.
CBoundaryMarkDescriptionPP::CBoundaryMarkDescriptionPP(std::string& description, QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Description"), parent, kTemplateId), description_(description)
{
    text_ = new QPlainTextEdit(ShownMultiLineText(description_), this);
    (new QVBoxLayout(this))->addWidget(text_);
}

bool CBoundaryMarkDescriptionPP::OnKillActive()
{
    // The whole text is replaced, with kMaxText passed as its limit. This page has no check that
    // could refuse to be left.
    description_ = StoredMultiLineText(text_->toPlainText(), kMaxText);
    return true;
}

int EditBoundaryMark(const CBoundary& boundary, BoundaryMarkDef& mark, CDatum* datum, QWidget* parent)
{
    // Declared before the sheet, so it is destroyed after it; the General page refers to the
    // model.
    CBoundaryMarkSheetModel model(boundary, mark, datum);
    CColourPropertySheet sheet(FromWindows1252(model.Caption()), parent);
    sheet.AddPage(new CBoundaryMarkGeneralPP(model));
    // The page edits a text of its own; the mark keeps it as the rare text it is.
    std::string description = model.Copy().description;
    sheet.AddPage(new CBoundaryMarkDescriptionPP(description));
    if (sheet.exec() != QDialog::Accepted)
        return kIdCancel;
    // The description has to be in the copy before ApplyTo, which hands the copy over to the mark;
    // the other way round the edited text would be lost.
    model.Copy().description = std::move(description);
    model.ApplyTo(mark);
    return kIdOk;
}
