/*
 * Builds the chart information sheet and its pages. The three text pages lay out their labels and
 * empty values in the constructor, each control filed under its number, and fill the values from
 * the shared description in OnSetActive. The notice page instead reads the first line of each
 * notice file while it is constructed, and opens the full notice in its own window on a double
 * click. ChartInformation puts the pages together and runs the sheet.
 */
#include "libs/duzoduzoz/qt/ChartInformationSheet.h"

#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/qt/NtmDisplay.h"
#include "platform/qt/Text1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

namespace duzoduzoz {
namespace {

QFont Tahoma(bool bold)
{
    // The size is set in pixels, not points, so it does not follow the screen's resolution
    // setting.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// The description's texts are single bytes in Windows-1252; taken as UTF-8, a degree sign (0xB0)
// would be lost.
QString Text(const std::string& text) { return platform::qt::FromWindows1252(text); }

}  // namespace

// Only the pointer to the description is kept, so the caller's record must outlive the page. It
// may be null: the pages then keep their labels and leave the values empty.
CChartInformationTextPage::CChartInformationTextPage(const QString& caption, int templateId,
                                                     const _PANELDESCRIPTIONDEF* description)
    : CColourPropertyPage(caption, nullptr, templateId), description_(description)
{
    grid_ = new QGridLayout(this);
    // The value column takes the spare width, and the labels keep the width they need.
    grid_->setColumnStretch(1, 1);
}

// An unknown number gives null. The OnSetActive methods use the result without a check, so every
// number they name must have been added by that page's constructor.
QLabel* CChartInformationTextPage::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QString CChartInformationTextPage::ControlText(int id) const
{
    const QLabel* label = Control(id);
    return label ? label->text() : QString();
}

QLabel* CChartInformationTextPage::AddLabel(int id, const QString& text, int row, int column)
{
    auto* label = new QLabel(text, this);
    label->setFont(Tahoma(true));
    label->setStyleSheet(QStringLiteral("color: #FFFF00;"));  // yellow
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_->addWidget(label, row, column);
    // Adding a number twice on one page would leave both labels visible but only the later one
    // reachable through Control.
    controls_[id] = label;
    return label;
}

QLabel* CChartInformationTextPage::AddValue(int id, int row, int column)
{
    auto* value = new QLabel(this);
    value->setFont(Tahoma(false));
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_->addWidget(value, row, column);
    controls_[id] = value;
    return value;
}

void CChartInformationTextPage::AddRow(int labelId, const QString& label, int valueId, int row)
{
    AddLabel(labelId, label, row, 0);
    AddValue(valueId, row, 1);
}

QLabel* CChartInformationTextPage::AddNote(int id, int row)
{
    auto* note = new QLabel(this);
    note->setFont(Tahoma(false));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #00FFFF;"));  // cyan
    // A note spans the label and value columns.
    grid_->addWidget(note, row, 0, 1, 2);
    controls_[id] = note;
    return note;
}

CChartInformationGeneralPP::CChartInformationGeneralPP(const _PANELDESCRIPTIONDEF* description)
    : CChartInformationTextPage(QStringLiteral("General"), kTemplateId, description)
{
    AddRow(1046, QStringLiteral("Title"), 1045, 0);
    AddRow(1047, QStringLiteral("Scale"), 1052, 1);
    AddRow(1048, QStringLiteral("Depth Units"), 1051, 2);
    AddRow(1049, QStringLiteral("Special Warnings"), 1050, 3);
    // The empty row below the last one takes the spare height, which keeps the rows together at
    // the top.
    grid_->setRowStretch(4, 1);
}

// The values are written afresh on every activation, so a change in the description shows when the
// page is next opened.
void CChartInformationGeneralPP::OnSetActive()
{
    if (!description_) return;
    const _PANELDESCRIPTIONDEF& d = *description_;
    Control(1045)->setText(Text(DescriptionText(d.Title)));
    // The field is a fixed array that may be full to its last character with no terminating zero,
    // so strnlen bounds the length by the array's size.
    Control(1052)->setText(Text(TrimBlanksCopy(std::string(d.Scale, strnlen(d.Scale, sizeof d.Scale)))));
    Control(1051)->setText(Text(TrimBlanksCopy(std::string(d.DepthUnits, strnlen(d.DepthUnits, sizeof d.DepthUnits)))));
    Control(1050)->setText(Text(DescriptionText(d.SpecialWarnings)));
}

CStateOfCorrectionPP::CStateOfCorrectionPP(const _PANELDESCRIPTIONDEF* description)
    : CChartInformationTextPage(QStringLiteral("State of Correction"), kTemplateId, description)
{
    AddRow(1053, QStringLiteral("Country of Origin"), 1054, 0);
    AddRow(1055, QStringLiteral("Chart Number"), 1056, 1);
    AddRow(1057, QStringLiteral("Edition Date"), 1058, 2);
    AddRow(1059, QStringLiteral("Publication Date"), 1060, 3);
    AddRow(1061, QStringLiteral("Latest NM No."), 1062, 4);
    // The note under the rows is filled with the correction week text on activation.
    AddNote(1063, 5);
    grid_->setRowStretch(6, 1);
}

void CStateOfCorrectionPP::OnSetActive()
{
    if (!description_) return;
    const _PANELDESCRIPTIONDEF& d = *description_;
    Control(1054)->setText(Text(DescriptionText(d.CountryOfOrigin)));
    Control(1056)->setText(Text(DescriptionText(d.ChartNumber)));
    Control(1058)->setText(Text(FormatDescriptionDate(d.EditionDate)));
    Control(1060)->setText(Text(FormatDescriptionDate(d.PublicationDate)));
    Control(1062)->setText(Text(LatestNoticeText(d.LatestNotice)));
    Control(1063)->setText(Text(CorrectionWeekText(d)));
}

// Numbers are unique only within a page: 1052 is the scale on the General page and the depth datum
// here, which works because each page has its own map.
CChartInformationDatumsPP::CChartInformationDatumsPP(const _PANELDESCRIPTIONDEF* description)
    : CChartInformationTextPage(QStringLiteral("Datums"), kTemplateId, description)
{
    AddRow(1064, QStringLiteral("Horizonatl Datum"), 1065, 0);
    AddRow(1049, QStringLiteral("Depth Datum"), 1052, 1);
    AddRow(1050, QStringLiteral("WGS84 Shifts"), 1053, 2);
    // The longitude shift has no label of its own; it stands under the latitude shift in the value
    // column.
    AddValue(1058, 3, 1);
    AddRow(1056, QStringLiteral("Source of shift data"), 1057, 4);
    AddNote(1066, 5)->setText(QStringLiteral(
        "When shift data is available, geopraphical positions are shown relative to the local chart datum."));
    grid_->setRowStretch(6, 1);
}

void CChartInformationDatumsPP::OnSetActive()
{
    if (!description_) return;
    const _PANELDESCRIPTIONDEF& d = *description_;
    Control(1065)->setText(Text(DescriptionText(d.HorizontalDatum)));
    Control(1052)->setText(Text(TrimBlanksCopy(std::string(d.DepthDatum, strnlen(d.DepthDatum, sizeof d.DepthDatum)))));
    // The shift counts as available only when the flag is present and exactly 1; a null pointer or
    // another value hides the shift rows.
    const bool shift = d.ShiftAvailable && *d.ShiftAvailable == 1;
    // Labels and values are switched together, in both directions, since the page may be activated
    // again with a different flag. The note 1066 is not in the list and stays visible.
    for (int id : {1050, 1053, 1058, 1056, 1057}) Control(id)->setVisible(shift);
    if (shift) {
        // A missing shift value is shown as zero.
        Control(1053)->setText(Text(LatitudeShiftText(d.LatitudeShift ? *d.LatitudeShift : 0.0)));
        Control(1058)->setText(Text(LongitudeShiftText(d.LongitudeShift ? *d.LongitudeShift : 0.0)));
        Control(1057)->setText(QStringLiteral("ARCS Dataset"));
    }
}

// The notices are read only during construction and the listed ones copied into rows_, so the
// array need not outlive this call.
CChartInformationNoticeToMarinersPP::CChartInformationNoticeToMarinersPP(const ARCS_NoticeDef* notices, int count,
                                                                         const std::string& root)
    : CColourPropertyPage(QStringLiteral("Notice To Mariners"), nullptr, kTemplateId), root_(root)
{
    auto* layout = new QVBoxLayout(this);
    list_ = new CMyListCtrl(this);
    list_->SetControlId(1067);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setShowGrid(true);
    layout->addWidget(list_);
    // Without notices the list stays hidden and without columns, and rows_ stays empty, so
    // OnDoubleClickRow finds no row to open.
    if (count <= 0 || !notices) {
        list_->hide();
        return;
    }
    for (const char* title : {"Year", "Number", "Area", "Description"}) list_->AddColumn(title);
    for (int i = 0; i < count; ++i) {
        const ARCS_NoticeDef& notice = notices[i];
        std::string first;
        // A notice whose text file is missing is left out of the list.
        if (!ReadNoticeFirstLine(GetNtmTextPath(root_, notice.Year, notice.Number), first)) continue;
        const NoticeRowText text = SplitNoticeHeading(first);
        char number[16];
        // Padded to five digits as in the file name, so 23 shows as 00023.
        std::snprintf(number, sizeof number, "%05ld", static_cast<long>(notice.Number));
        // Inserting at the current count appends the row. The loop index would not do, because
        // skipped notices leave gaps in it.
        const int row = list_->InsertItem(list_->GetItemCount(), std::to_string(notice.Year));
        list_->SetItemText(row, 1, number);
        list_->SetItemText(row, 2, text.area);
        list_->SetItemText(row, 3, text.description);
        // Added only for a notice that got a row, which keeps rows_ in step with the rows as
        // inserted: if the second of three files is missing, row 1 is the third notice.
        rows_.push_back(notice);
    }
    list_->AutoSizeColumns(true);
    // With the page as the connection's context, Qt drops the connection when the page is
    // destroyed.
    connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) OnDoubleClickRow(index.row());
    });
}

// The notice window goes with the page, whether or not the page was told it stopped being
// active.
CChartInformationNoticeToMarinersPP::~CChartInformationNoticeToMarinersPP() = default;

// Makes a new window, hidden until a notice is opened; one left from an earlier activation is
// replaced.
void CChartInformationNoticeToMarinersPP::OnSetActive()
{
    display_ = std::make_unique<CNtmDisplay>();
    display_->Create(this);
    display_->hide();
}

bool CChartInformationNoticeToMarinersPP::OnKillActive()
{
    display_.reset();
    return true;
}

// Rereads the whole notice from its file, since the list holds only the heading's pieces.
void CChartInformationNoticeToMarinersPP::OnDoubleClickRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    // The window does not exist before the first activation or after OnKillActive, so it is made
    // here when needed.
    if (!display_) OnSetActive();
    NtMDef notice;
    // If the file has gone since the list was built, the record comes back empty and the window is
    // still shown.
    ReadNtmText(GetNtmTextPath(root_, rows_[row].Year, rows_[row].Number), &notice);
    // An index of -1 stands for no position; NtmCaption answers it with the plain caption.
    display_->Update(&notice, -1);
    display_->show();
}

}  // namespace duzoduzoz

// The text pages keep `description` itself, so it must stay valid until this returns, when the
// local sheet goes. A null one shows nothing.
void ChartInformation(duzoduzoz::_PANELDESCRIPTIONDEF* description, duzoduzoz::ARCS_NoticeDef* notices, int count)
{
    if (!description) return;
    CColourPropertySheet sheet(platform::qt::FromWindows1252(duzoduzoz::ChartInformationCaption(*description)));
    sheet.AddPage(new duzoduzoz::CChartInformationGeneralPP(description));
    sheet.AddPage(new duzoduzoz::CStateOfCorrectionPP(description));
    sheet.AddPage(new duzoduzoz::CChartInformationDatumsPP(description));
    if (count > 0)
        sheet.AddPage(new duzoduzoz::CChartInformationNoticeToMarinersPP(notices, count, duzoduzoz::GetArcsRoot()));
    sheet.exec();
}
