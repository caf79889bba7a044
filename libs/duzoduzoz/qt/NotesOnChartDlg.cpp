/*
 * Shows the notes of a chart in tabs, with a drawing of the chosen note beside them. The first
 * show builds one page for each panel that has notes, and a page reports a row click or its own
 * activation by posting UM_CHART_NOTE to the dialog. OnChartNote turns that pair of indices into
 * current_, pieceMode_ and pieces_, the state OnPaint reads when the drawing area repaints.
 * SetData has to run before the first show, because the pages are built once.
 */
#include "libs/duzoduzoz/qt/NotesOnChartDlg.h"

#include "controls/ColourButton.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "foundation/RegisteredMessages.h"
#include "libs/duzoduzoz/qt/ChartImage.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace duzoduzoz {
namespace {

// Red is the lowest byte, then green, then blue, so 0x0000FF gives (255, 0, 0). The top byte is
// ignored.
QColor FromColourRef(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The drawing area: its painting is the dialog's.
class NoteArea : public QWidget {
public:
    NoteArea(CNotesOnChartDlg* dialog) : QWidget(dialog), dialog_(dialog)
    {
        setObjectName(QStringLiteral("1003"));
        setMinimumSize(320, 320);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Qt lets a widget be painted only inside its own paintEvent, so the painter is opened
        // here and lent to the dialog for the length of the call.
        QPainter painter(this);
        dialog_->OnPaint(painter);
    }

private:
    CNotesOnChartDlg* dialog_;
};

}  // namespace

CChartNotesPP::CChartNotesPP(QObject* dialog, int panel, const CArcsChart* chart, const ARCS_CodesDef* codes,
                             const QString& title)
    : CColourPropertyPage(title, nullptr, kTemplateId), dialog_(dialog), panel_(panel)
{
    auto* layout = new QVBoxLayout(this);
    list_ = new CMyListCtrl(this);
    list_->SetControlId(1000);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setShowGrid(true);
    list_->AddColumn("Note");
    list_->AddColumn("Type");
    layout->addWidget(list_);
    if (chart && chart->NotePanels && panel < chart->NotePanelCount) {
        const ArcsNotePanel& notes = chart->NotePanels[panel];
        // The row index is the note's index and is what the messages carry; only the shown number
        // is one higher, so row 0 reads "1".
        for (int i = 0; notes.Items && i < notes.Count; ++i) {
            const int row = list_->InsertItem(i, std::to_string(i + 1));
            list_->SetItemText(row, 1, NoteTypeText(notes.Items[i], codes));
        }
    }
    list_->AutoSizeColumns(true);
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) OnClickRow(index.row());
    });
}

void CChartNotesPP::OnClickRow(int row)
{
    if (row < 0 || row >= list_->GetItemCount()) return;
    platform::qt::PostRegisteredMessage(dialog_, UM_CHART_NOTE, static_cast<std::uintptr_t>(panel_), row);
}

void CChartNotesPP::OnSetActive()
{
    // With nothing selected, note 0 is posted, so changing tabs replaces the drawing with a note
    // of the new panel. A tab that has a selection brings that note back.
    std::vector<int> selected;
    list_->GetSelectedItems(selected);
    platform::qt::PostRegisteredMessage(dialog_, UM_CHART_NOTE, static_cast<std::uintptr_t>(panel_),
                                        selected.empty() ? 0 : selected.front());
}

CNotesOnChartDlg::CNotesOnChartDlg(QWidget* parent) : CColourDialogEx(parent, kTemplateId)
{
    setWindowTitle(QStringLiteral("Notes of Charts"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    sheet_ = new CColourPropertySheet(QString(), this);
    sheet_->setWindowFlags(Qt::Widget);
    sheet_->SetShowOk(false);
    sheet_->SetShowCancel(false);
    sheet_->setObjectName(QStringLiteral("1002"));
    row->addWidget(sheet_);
    area_ = new NoteArea(this);
    row->addWidget(area_, 1);
    layout->addLayout(row);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    auto* messages = new platform::qt::MessageMap(this);
    messages->On(UM_CHART_NOTE, [this](const platform::RegisteredMessage& m) { return OnChartNote(m.wParam, m.lParam); });
    resize(760, 480);
}

CNotesOnChartDlg::~CNotesOnChartDlg() = default;  // the pages belong to the sheet, a child

void CNotesOnChartDlg::SetData(CArcsChart* chart, ARCS_CodesDef* codes)
{
    // Only the pointers are kept, and painting and message handling read through them, so the
    // chart must outlive its use by the dialog.
    chart_ = chart;
    codes_ = codes;
}

bool CNotesOnChartDlg::OnInitDialog()
{
    // Every show comes through here; without this guard a second show would add all the tabs
    // again.
    if (initialised_) return true;
    initialised_ = true;
    bool first = true;
    for (int p = 0; chart_ && chart_->NotePanels && p < chart_->NotePanelCount; ++p) {
        const ArcsNotePanel& panel = chart_->NotePanels[p];
        if (panel.Count <= 0 || !panel.Items) continue;
        if (first) {
            // Until a message selects a note, the first one is drawn as a single rectangle, even
            // if it is a pieced note.
            current_ = PieceOf(panel.Items[0]);
            pieceMode_ = false;
            first = false;
        }
        const QString title = platform::qt::FromWindows1252(NotePanelTitle(*chart_, p));
        // The page gets the panel index, not the tab index: if panel 0 has no notes, the first tab
        // carries panel 1.
        auto* page = new CChartNotesPP(this, p, chart_, codes_, title);
        pages_.push_back(page);
        titles_.push_back(title);
        sheet_->AddPage(page);
    }
    sheet_->setVisible(true);
    return true;
}

// A negative panel count is raised to 0 before the unsigned comparison; cast directly it would
// become huge and let any panel index through.
std::intptr_t CNotesOnChartDlg::OnChartNote(std::uintptr_t wParam, std::intptr_t lParam)
{
    // Messages name a panel and a note; anything outside the chart's notes is ignored.
    if (!chart_ || !chart_->NotePanels || wParam >= static_cast<std::uintptr_t>(std::max(chart_->NotePanelCount, 0)))
        return 0;
    const ArcsNotePanel& panel = chart_->NotePanels[wParam];
    if (!panel.Items || lParam < 0 || lParam >= panel.Count) return 0;
    const ArcsNoteRecord& note = panel.Items[lParam];
    current_ = PieceOf(note);
    pieceMode_ = IsPiecedNote(note);
    // Pieces of the previous note are cleared when the new one stands alone.
    pieces_ = pieceMode_ ? CollectNotePieces(panel, note) : NotePieces{};
    update();
    area_->update();
    return 0;
}

void CNotesOnChartDlg::OnPaint(QPainter& painter)
{
    const QRect client = area_->rect();
    // The fill comes before the early return, so an area without a note still gets its background.
    painter.fillRect(client, FromColourRef(BackgroundColour()));
    if (!chart_ || !initialised_ || pages_.empty()) return;
    if (pieceMode_)
        DrawPanelPieces(chart_, painter, client.left(), client.top(), pieces_);
    else
        DrawChartRectangle(*chart_, painter, client, current_.Left, current_.Top, current_.Right, current_.Bottom);
}

void CNotesOnChartDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    CColourDialogEx::showEvent(event);
}

}  // namespace duzoduzoz
