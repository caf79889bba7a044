/*
 * Moves one ManualNtmDef record into a set of widgets and back. SetData stores the caller's
 * pointer and fills the controls, converting stored codes into combo rows; accept does the reverse
 * conversion and writes into the same record. Nothing is written while the user types, so Cancel
 * and OnDelete leave the record as it was. SetData has to run before the dialog is executed, and
 * the record must stay alive until it closes.
 */
#include "outside/amendo/ManualNtmDlg.h"

#include "charts/ManualNotices.h"
#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

namespace {

// Fills by their value: solid, none, then the hatch styles of the drawing interface.
struct FillChoice {
    int value;
    const char* caption;
};
// The table order is the order of the combo rows, while the value travels as item data, so rows
// can be moved without changing stored records. The first row is also the fallback for an unknown
// value.
constexpr FillChoice kFills[] = {{-1, "Solid"},      {-2, "None"},          {0, "Horizontal"}, {1, "Vertical"},
                                 {2, "Diagonal \\"}, {3, "Diagonal /"},     {4, "Cross"},      {5, "Diagonal Cross"}};
// The order matters here: a record stores the row plus one, so moving a caption would change the
// meaning of saved notices.
constexpr const char* kLabelStyles[] = {"Name", "Latitude and Longitude", "Name, Latitude and Longitude"};
constexpr int kSymbolSizes = 7;  // 2 to 14 pixels

}  // namespace

CManualNtmDlg::CManualNtmDlg(QWidget* parent)
    : CColourDialogEx(parent), name_(new QLineEdit(this)), text_(new QPlainTextEdit(this)),
      showText_(new QCheckBox(QStringLiteral("Show text on the chart"), this)),
      thisChartOnly_(new QCheckBox(QStringLiteral("This chart only"), this)), labelStyle_(new QComboBox(this)),
      symbolSize_(new QComboBox(this)), fill_(new QComboBox(this)), colour_(new CColourPickerComboBoxEx(this)),
      ok_(new CColourButton(QStringLiteral("OK"), this)), cancel_(new CColourButton(QStringLiteral("Cancel"), this)),
      delete_(new CColourButton(QStringLiteral("Delete"), this))
{
    setWindowTitle(QStringLiteral("Notice to Mariners"));
    for (const char* style : kLabelStyles) labelStyle_->addItem(QString::fromLatin1(style));
    for (int i = 0; i < kSymbolSizes; ++i) symbolSize_->addItem(QString::number(2 * (i + 1)) + QStringLiteral(" px"));
    for (const FillChoice& fill : kFills) fill_->addItem(QString::fromLatin1(fill.caption), fill.value);
    colour_->FillColours();

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("Text"), text_);
    form->addRow(QString(), showText_);
    form->addRow(QStringLiteral("Label"), labelStyle_);
    form->addRow(QStringLiteral("Colour"), colour_);
    form->addRow(QStringLiteral("Symbol size"), symbolSize_);
    form->addRow(QStringLiteral("Fill"), fill_);
    form->addRow(QString(), thisChartOnly_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CManualNtmDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, &CManualNtmDlg::OnDelete);
}

void CManualNtmDlg::SetData(std::int16_t number, ManualNtmDef* notice, CDatum*, const std::string& chartLabel,
                            const std::string& chartSuffix)
{
    // The pointer is kept, not a copy; accept later writes through it.
    notice_ = notice;
    chartLabel_ = chartLabel;
    chartSuffix_ = chartSuffix;
    setWindowTitle(QStringLiteral("Notice to Mariners %1").arg(number));
    // Without a record the controls keep their initial state, and accept then only closes the
    // dialog.
    if (!notice_) return;
    name_->setText(FromWindows1252(notice_->m_name));
    text_->setPlainText(FromWindows1252(notice_->m_text));
    showText_->setChecked(notice_->m_showText != 0);
    // Label styles are stored from 1 and combo rows count from 0: a stored 3 selects row 2. Values
    // such as 0 or 4 fall outside the rows and select row 0, which OK then stores as 1.
    const int style = notice_->m_labelStyle - 1;
    labelStyle_->setCurrentIndex(style >= 0 && style < labelStyle_->count() ? style : 0);
    // The record holds the row, not the pixels: a stored 3 shows as 8 px.
    symbolSize_->setCurrentIndex(notice_->m_symbolSize >= 0 && notice_->m_symbolSize < kSymbolSizes
                                     ? notice_->m_symbolSize
                                     : 0);
    // Looked up by item data because values and rows differ: a stored 3 is found at row 5, and -2
    // at row 1.
    const int fillRow = fill_->findData(notice_->m_fill);
    fill_->setCurrentIndex(fillRow >= 0 ? fillRow : 0);
    // The row is remembered so that accept can tell whether the user picked another colour.
    initialColourRow_ = colour_->SelectColour(notice_->m_colour);
    thisChartOnly_->setChecked(notice_->m_allCharts == 0);
    // A notice can only be kept to a chart when one is open.
    thisChartOnly_->setEnabled(!chartLabel_.empty() || notice_->m_allCharts == 0);
}

void CManualNtmDlg::accept()
{
    if (notice_) {
        notice_->m_name = ToWindows1252(name_->text());
        // Lines of notice texts end CR LF, as files written by earlier versions hold them.
        notice_->m_text.clear();
        for (char c : ToWindows1252(text_->toPlainText())) {
            // The editor's plain text separates lines with a bare LF, so a CR is put before each
            // one: "A", LF, "B" is stored as four characters.
            if (c == '\n') notice_->m_text += '\r';
            notice_->m_text += c;
        }
        notice_->m_showText = showText_->isChecked() ? 1 : 0;
        notice_->m_labelStyle = labelStyle_->currentIndex() + 1;
        notice_->m_symbolSize = symbolSize_->currentIndex();
        notice_->m_fill = fill_->currentData().toInt();
        // A colour outside the 28 of the picker is kept unless the user chose another.
        if (colour_->currentIndex() != initialColourRow_) notice_->m_colour = colour_->GetSelectedColour();
        const bool thisChart = thisChartOnly_->isChecked();
        // The chart is recorded only when the notice changes from all charts to one. A notice
        // already kept to a chart stays with that chart, even when it is edited while another is
        // open.
        if (thisChart && notice_->m_allCharts != 0) {
            notice_->m_chartDisplayNumber = chartLabel_;
            notice_->m_chartPanelSuffix = chartSuffix_;
        }
        notice_->m_allCharts = thisChart ? 0 : 1;
    }
    QDialog::accept();
}

// Ends exec() with a code distinct from Accepted and Rejected and bypasses accept, so edits in the
// controls are not written to a record about to be removed.
void CManualNtmDlg::OnDelete() { done(kDeleteRequest); }
