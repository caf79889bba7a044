/*
 * Builds a dockable pane that stacks a tool bar over a chart view and keeps a notice in step with
 * whether a chart is open. Create must succeed first: it makes the widgets, wires the signals and
 * then opens the kept chart. After that, charts are opened through the view, whose ChartChanged
 * signal leads to UpdateNotice. Until the view exists view_ is null, and the chart list, redraw
 * and reopen calls then do nothing.
 */
#include "app/QuorlPane.h"

#include "app/ChartView.h"
#include "charts/ChartCatalogue.h"
#include "outside/dodi/Dodi.h"
#include "platform/qt/Text1252.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QGridLayout>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

CQuorlPane::CQuorlPane(QWidget* parent) : CMyDockablePane(parent) {}

CQuorlPane::~CQuorlPane() = default;

bool CQuorlPane::Create(QMainWindow* parent, std::uint32_t id, const std::string& paneName, CQuorlStatusBar* statusBar,
                        CChartCatalogue* catalogue, CChartBoundary* boundary, QSettings* profile)
{
    paneName_ = paneName;
    statusBar_ = statusBar;
    catalogue_ = catalogue;
    boundary_ = boundary;
    // A failure here leaves view_ and notice_ null, which the other methods test for.
    if (!CreatePane(parent, id, QString::fromLatin1(kTitle), profile)) return false;

    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(body_);
    toolBar_->setObjectName(QStringLiteral("560"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    struct Button {
        int command;
        const char* text;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {kChartListCommand, "Chart Manager", QStyle::SP_FileDialogListView},
        {CChartView::kZoomSmaller, "Zoom Out", QStyle::SP_ArrowDown},
        {CChartView::kZoomOneToOne, "Zoom 1:1", QStyle::SP_DialogResetButton},
        {CChartView::kZoomLarger, "Zoom In", QStyle::SP_ArrowUp},
    };
    view_ = new CChartView;
    for (const Button& b : buttons) {
        QAction* action = toolBar_->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.text));
        action->setData(b.command);
        // The command number makes the name findable: 32839 becomes "ID_32839".
        action->setObjectName(QStringLiteral("ID_%1").arg(b.command));
        action->setToolTip(QString::fromLatin1(b.text));
        // The lambda keeps its own copy of the number, because the buttons array is local and gone
        // by the time an action is triggered.
        const int command = b.command;
        connect(action, &QAction::triggered, this, [this, command] {
            if (command == kChartListCommand)
                OnChartList();
            else
                view_->OnCommand(command);
        });
    }
    layout->addWidget(toolBar_);
    auto* host = new QWidget(body_);
    host->setMinimumSize(20, 20);
    // Stretch 1 gives the host the height that the tool bar leaves over.
    layout->addWidget(host, 1);
    setWidget(body_);
    // The view draws into the pane's client area; the pane's caption names its chart.
    if (!view_->Create(host, statusBar, catalogue, boundary)) {
        // The view was made without a parent, so the failure path deletes it here. Setting view_
        // back to null turns later calls such as ReopenChart into no-ops.
        delete view_;
        view_ = nullptr;
        return false;
    }
    view_->SetCaptionWindow(this);
    notice_ = new QWidget(host);
    notice_->setObjectName(QStringLiteral("MissingChart"));
    notice_->setAutoFillBackground(true);
    auto* noticeLayout = new QVBoxLayout(notice_);
    noticeLayout->addStretch(1);
    noticeText_ = new QLabel(notice_);
    noticeText_->setAlignment(Qt::AlignCenter);
    noticeText_->setWordWrap(true);
    noticeLayout->addWidget(noticeText_);
    auto* choose = new QPushButton(QStringLiteral("Choose Chart..."), notice_);
    choose->setObjectName(QStringLiteral("ChooseChart"));
    connect(choose, &QPushButton::clicked, this, &CQuorlPane::OnChartList);
    noticeLayout->addWidget(choose, 0, Qt::AlignHCenter);
    noticeLayout->addStretch(1);
    // The notice lies over the view, in the same cell.
    auto* hostLayout = new QGridLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(view_, 0, 0);
    hostLayout->addWidget(notice_, 0, 0);
    // Whoever opens a chart in the view, the notice follows.
    connect(view_, &CChartView::ChartChanged, this, &CQuorlPane::UpdateNotice);
    // Comes last so that the notice exists and is connected when the first chart opens.
    ReopenChart();
    return true;
}

void CQuorlPane::ReopenChart()
{
    if (!view_) return;
    view_->OpenChart(view_->GetPaneChart(paneName_));
}

QString CQuorlPane::MissingChartText() const
{
    const std::string& wanted = view_->RequestedChart();
    if (wanted.empty()) return QStringLiteral("No chart has been chosen for this pane.");
    const QString number = platform::qt::FromWindows1252(wanted);
    std::vector<CCatalogueEntry*> found;
    // No catalogue, a failed search and an empty result give the same answer. The file is blamed
    // only when the catalogue does hold an entry for the number.
    if (!catalogue_ || !catalogue_->FindChartsByName({wanted}, found) || found.empty())
        return QStringLiteral("Chart %1 is not in the chart catalogue.").arg(number);
    return QStringLiteral("Chart %1 could not be opened: its file is missing or damaged.").arg(number);
}

void CQuorlPane::UpdateNotice()
{
    // notice_ is made only after the view was created, so this test also covers view_ below.
    if (!notice_) return;
    const bool missing = !view_->IsChartOpen();
    if (missing) {
        noticeText_->setText(MissingChartText());
        // View and notice share one grid cell, so the notice has to be on top to be seen.
        notice_->raise();
    }
    notice_->setVisible(missing);
}

void CQuorlPane::OnChartList()
{
    if (!view_) return;
    std::string number = view_->GetChartNumber();
    int index = 0;
    // The list starts from the number now in the view; when it returns false the view keeps its
    // chart.
    if (!DoChartList(number, index, catalogue_, boundary_, this)) return;
    view_->OpenChart(number);
    // A choice that did not open is not saved, so it cannot replace the pane's kept chart.
    if (view_->IsChartOpen()) view_->SavePaneChart();
}

void CQuorlPane::InvalidateChart()
{
    if (view_) view_->update();
}

void CQuorlPane::resizeEvent(QResizeEvent* event)
{
    CMyDockablePane::resizeEvent(event);
    // A resized pane shows its kept chart again at its new size.
    if (view_ && event->oldSize().isValid() && event->oldSize() != event->size()) ReopenChart();
}
