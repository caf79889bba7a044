// The Charts and NtMs menus: choosing and opening catalogue charts, folios, boundaries, plans and
// photographs, print set-up, and the notices to mariners (shown, entered by hand, fetched from
// the web; web pages only over http and https).
#include "app/CommandMenus.h"
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "app/QuorlDoc.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartFavourites.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "charts/NoticePages.h"
#include "charts/PictureLists.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ManualNoticeSaves.h"
#include "charts/qt/SelectChartFolio.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "controls/AskedSaves.h"
#include "controls/GroupCheck.h"
#include "foundation/ProgramOptions.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "outside/amendo/NoticeCommands.h"
#include "outside/amendo/NtmManualListDlg.h"
#include "outside/dodi/ChartBoundariesDlg.h"
#include "outside/dodi/Dodi.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"
#include "outside/print/PrinterSettings.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

using namespace menurules;

namespace {

// Null stands for three cases at once: no active window, a window of another kind, and a chart
// window with no chart open. Callers need only the one test.
CGeoTIFFDoc* ActiveChartDocument(QMdiArea* area)
{
    auto* frame = qobject_cast<CGeoTIFFChildFrm*>(area->activeSubWindow());
    CGeoTIFFDoc* document = frame ? frame->GetDocument() : nullptr;
    return document && document->IsChartOpen() ? document : nullptr;
}

// The lists the document filled when it opened its chart.
bool ChartHasPlans(CGeoTIFFDoc* document) { return document && document->GetPlans()->GetSize() > 0; }

bool ChartHasPhotographs(CGeoTIFFDoc* document) { return document && document->GetPhotographs()->GetSize() > 0; }

// A notices file that could not be written is said with its path and the system's reason: the
// notices live only in memory until a later save succeeds.
void SaveManualNotices(CManualNtmList& notices, QWidget* parent)
{
    SaveManualNoticesAskedFor(notices, parent);
}

}  // namespace

// Built afresh from the active window at each call, so the menus, the buttons and OnChartCommand
// judge a command by the same rules. What the chart has comes from its document. Plans and
// photographs are switched in ProgramOptions, so plansOn may be true while hasPlans is false;
// noticesOn is the document's own flag.
ChartState CMainFrame::ChartMenuState() const
{
    ChartState s;
    CGeoTIFFDoc* document = ActiveChartDocument(mdiArea_);
    s.chartOpen = document != nullptr;
    s.hasPlans = ChartHasPlans(document);
    s.plansOn = ProgramOptions.DisplayPlans;
    s.hasPhotographs = ChartHasPhotographs(document);
    s.photographsOn = ProgramOptions.DisplayPhotographs;
    s.hasNotices = document && !document->GetNotices()->empty();
    s.noticesOn = document && document->m_showTemporaryNotices;
    s.catalogueNamesEmpty = !catalogue_ || catalogue_->m_chartNames.empty();
    return s;
}

// Menu items and tool buttons carry the same command numbers and all lead to OnChartCommand,
// followed by a refresh of the buttons. The standard tool bar must exist before this runs, as the
// buttons are added to it here.
void CMainFrame::CreateChartsMenus()
{
    QMenu* charts = menuBar()->addMenu(QStringLiteral("C&harts"));
    AddMenuCommand(charts, kChartManager, "Chart &Manager \tCtrl+M");
    AddMenuCommand(charts, kChartFolio, "Chart &Folio (Favourites)");
    AddMenuCommand(charts, kChartBoundariesDialog, "Chart Boundaries");
    charts->addSeparator();
    AddMenuCommand(charts, kPlans, "Plans", true);
    AddMenuCommand(charts, kPhotographs, "Photographs", true);
    charts->addSeparator();
    AddMenuCommand(charts, kPrintSetup, "Print &Setup");
    AddMenuCommand(charts, kRemoveChartPack, "Remove Chart Pack");
    QMenu* notices = menuBar()->addMenu(QStringLiteral("NtMs"));
    AddMenuCommand(notices, kFileShareService, "UKHO - File Share Service");
    AddMenuCommand(notices, kInstallNtmZip, "Install Notice to Mariners from Zip File");
    AddMenuCommand(notices, kCurrentNtm, "Display Current  Notice to Mariners ");
    notices->addSeparator();
    AddMenuCommand(notices, kTemporaryNotices, "Display Temporary Notice to Mariners", true);
    AddMenuCommand(notices, kNoticeProperties, "Display Properties");
    notices->addSeparator();
    AddMenuCommand(notices, kManualNotice, "Manually Enter a Notice to Mariner");
    AddMenuCommand(notices, kNoticeBoundary, "Create Notice to Mariner Boundary on Chart ");
    notices->addSeparator();
    AddMenuCommand(notices, kDailyNotices, "UKHO - Notice to Mariners - Daily");
    AddMenuCommand(notices, kWeeklyNotices, "UKHO - Notice to Mariners - Weekly");
    AddMenuCommand(notices, kRadioWarnings, "UKHO - Radio Navigational Warnings");
    AddMenuCommand(notices, kGermanWeather, "Deutsher Wetterdienst - German Weather Service");
    AddMenuCommand(notices, kPlaNotices, "Port of London (PLA) Notice to Mariners");
    AddMenuCommand(notices, kPlaRegulations, "PLA  Regulations and Guidance");
    AddMenuCommand(notices, kNavtexReceiver, "Naxtex Receiver");
    for (QMenu* menu : {charts, notices}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            // Worked out as the menu is about to open, since another chart window may have become
            // active since the last time.
            const ChartState state = ChartMenuState();
            UpdateMenuItems(menu, [&state](int id) { return ChartItem(id, state); });
        });
        connect(menu, &QMenu::triggered, this, [this](QAction* a) {
            OnChartCommand(a->data().toInt());
            UpdateChartToolButtons();
        });
    }
    if (QAction* manager = FindMenuCommand(kChartManager)) manager->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));

    const std::pair<int, const char*> buttons[] = {
        {kPlans, "Plans"}, {kPhotographs, "Photographs"}, {kTemporaryNoticesButton, "Temporary Notices to Mariners"}};
    for (const auto& entry : buttons) {
        const int id = entry.first;  // a plain variable: lambdas may not capture a structured binding in clang 14
        const char* const text = entry.second;
        QAction* button = toolBars_[framelayout::kStandard]->addAction(QString::fromLatin1(text));
        // UpdateChartToolButtons finds the button again by this name, so the pattern must be the
        // same in both places.
        button->setObjectName(QStringLiteral("ID_%1").arg(id));
        button->setData(id);
        button->setCheckable(id != kTemporaryNoticesButton);
        // Connected to triggered and not to toggled: setChecked emits only toggled, so the refresh
        // cannot start the command a second time.
        connect(button, &QAction::triggered, this, [this, id] {
            OnChartCommand(id);
            // Qt flips a checkable button before it emits triggered. The refresh sets the tick
            // back to the real state when the command was refused or changed nothing.
            UpdateChartToolButtons();
        });
    }
    UpdateChartToolButtons();
}

void CMainFrame::UpdateChartToolButtons()
{
    QToolBar* bar = toolBars_[framelayout::kStandard];
    const ChartState state = ChartMenuState();
    const auto show = [bar](int id, bool has, bool on) {
        QAction* button = bar->findChild<QAction*>(QStringLiteral("ID_%1").arg(id));
        if (!button) return;
        UpdateToolBarButton(bar, button, !has);
        // Ticked only when the chart has the thing and its switch is on. With plans switched on
        // and a chart without any, the button shows unticked while the option itself stays on.
        if (button->isCheckable()) button->setChecked(has && on);
    };
    show(kPlans, state.hasPlans, state.plansOn);
    show(kPhotographs, state.hasPhotographs, state.photographsOn);
    show(kTemporaryNoticesButton, state.hasNotices, state.noticesOn);
}

void CMainFrame::OnChartCommand(int command)
{
    const ChartState state = ChartMenuState();
    // Checked again here and not left to the greyed items, because the state may have changed
    // since a menu or button was last updated.
    if (!ChartItem(command, state).enabled) return;
    // Commands that are nothing but a web page end here; an empty page means the command has a
    // case of its own below.
    if (const std::string page = WebPageOf(command); !page.empty()) {
        if (!OpenNoticePage(page)) ErrorMessage(kNoInternetText, this);
        return;
    }
    CGeoTIFFDoc* document = ActiveChartDocument(mdiArea_);
    switch (command) {
    case kChartManager: {
        CancelActiveViewTool();
        std::string number = catalogue_ ? catalogue_->GetLastChartNumber() : std::string();
        int index = 0;
        // The number goes in as the last chart chosen and comes back as the new choice. Leaving
        // the list without choosing returns before the last number is replaced.
        if (!catalogue_ || !DoChartList(number, index, catalogue_.get(), &chartBoundary_, this)) return;
        catalogue_->SetLastChartNumber(number);
        // Starts at 1 so that a window that could not be opened, with no code of its own reported,
        // gets the general message below, while -130 goes on to the message that names the chart
        // file.
        int result = 1;
        // Three places are tried in turn: the active window's open document, then the document of
        // the frame GetActiveChartFrame gives, and last a chart window opened through
        // OpenChartWindow. The second does not ask for an open chart, whereas document is null
        // without one.
        if (auto* quorlDocument = dynamic_cast<CQuorlDoc*>(document ? document : nullptr)) {
            result = quorlDocument->OpenChartFromCatalogue(catalogue_.get(), number, true, true);
        } else if (CChildFrame* frame = GetActiveChartFrame();
                   frame && dynamic_cast<CQuorlDoc*>(frame->GetDocument())) {
            result = static_cast<CQuorlDoc*>(frame->GetDocument())->OpenChartFromCatalogue(catalogue_.get(), number,
                                                                                            true, true);
        } else if (!OpenChartWindow(mdiArea_, catalogue_.get(), number, &result, true) && result == 1) {
            ResourceErrorMessage(0, nullptr);
            return;
        }
        if (result == -130)
            MyMessageBox("Keelora", "Chart file '" + number + "' not found or has become corrupt.", this, 48);
        break;
    }
    case kChartFolio: {
        // The frame's one folio object, which the chart views and their menus use too.
        CSelectChartFolio chooser(&favourites_, this);
        if (chooser.exec() != QDialog::Accepted) return;
        SaveAskedFor("chart favourites", [this] { return favourites_.SaveSettings(); }, this);
        // With no active chart window, or one whose view is of another kind, the favourites are
        // still saved but no chart is opened.
        if (CChildFrame* frame = GetActiveChartFrame())
            if (auto* view = qobject_cast<CQuorlView*>(frame->GetActiveView()))
                view->SelectChartFromFolio(favourites_.GetName(), nullptr);
        break;
    }
    case kChartBoundariesDialog:
    {
        CChartBoundariesDlg dialog(&chartBoundary_, this);
        if (dialog.exec() == QDialog::Accepted) RefreshAllViews(true);
        break;
    }
    case kPlans:
    case kPhotographs: {
        // A reference to the option itself, so one body serves both switches and the assignment
        // below writes straight into ProgramOptions.
        bool& option = command == kPlans ? ProgramOptions.DisplayPlans : ProgramOptions.DisplayPhotographs;
        const SwitchResult after =
            PressChartSwitch(option, command == kPlans ? state.hasPlans : state.hasPhotographs);
        option = after.on;
        // The option is stored and the boundaries are switched off before the redraw, so that the
        // views are painted with both changes.
        if (after.boundariesOff) SwitchChartBoundariesOff(*this);
        if (after.redraw) RefreshAllViews(true);
        break;
    }
    case kPrintSetup: {
        CancelActiveViewTool();
        CPrinterSettings settings;
        settings.SetupPrinter(this, 1);
        SaveAskedFor("print settings", [&settings] { return settings.Write(); }, this);
        break;
    }
    case kRemoveChartPack:
        if (RemoveChartPack(catalogue_.get(), this) > 0) RefreshAllViews(true);
        break;
    case kFileShareService:
        if (!OpenFileShareService()) ErrorMessage(kNoInternetText, this);
        break;
    case kDailyNotices:
        if (!OpenDailyNotices()) ErrorMessage(kNoInternetText, this);
        break;
    case kWeeklyNotices:
        if (!OpenWeeklyNotices()) ErrorMessage(kNoInternetText, this);
        break;
    case kInstallNtmZip: InstallDuzoduzozNTM(this); break;
    case kCurrentNtm: GetCurrentNTM(this); break;
    case kTemporaryNotices:
    case kTemporaryNoticesButton: {
        // This switch lives in the document, so it needs an open chart and acts on that chart
        // alone, unlike the plans and photographs, which are switched for the whole program.
        if (!document) return;
        const SwitchResult after = PressChartSwitch(document->m_showTemporaryNotices, state.hasNotices);
        document->m_showTemporaryNotices = after.on;
        if (after.boundariesOff) SwitchChartBoundariesOff(*this);
        if (after.redraw) RefreshAllViews(true);
        break;
    }
    case kNoticeProperties:
        if (DoNtmProperties(document ? document->GetNotices() : nullptr, this)) RefreshAllViews(true);
        break;
    case kManualNotice: OnManualNotice(); break;
    case kNoticeBoundary: {
        // Ends a tool still at work in the active view, since the tool state set at the end of
        // this case replaces it.
        CancelActiveViewTool();
        auto notice = std::make_unique<ManualNtmDef>();
        ResetManualNtm(*notice);
        // Numbered from the count before the new notice is added: with two notices in the list
        // this one becomes "NTM:3".
        notice->m_name = "NTM:" + std::to_string(manualNtms_.size() + 1);
        // The one point the mouse will carry. Its 0, 0 is only a starting value, not a place on
        // the chart.
        notice->m_points.push_back({0.0, 0.0});
        // The list takes ownership first and notice is null afterwards, which is why the follower
        // is taken from back().
        manualNtms_.push_back(std::move(notice));
        // Its point follows the mouse, unsaved, until a click places it: the save writes the
        // notices without it (and says a file that cannot be written at once).
        manualNtms_.SetFollower(manualNtms_.back().get());
        SaveManualNotices(manualNtms_, this);
        CQuorlView::SetToolState(TOOL_ADD_NTM_BOUNDARY);
        break;
    }
    case kNavtexReceiver: InformationBox("In Development", "Will be released shortly"); break;
    default: break;
    }
}

// With notices in the list this opens the list of them; with none it goes straight to the dialog
// for entering the first.
void CMainFrame::OnManualNotice()
{
    // The label and suffix of the last chart window with an open chart.
    std::string label, suffix;
    // There is no break: each later window with an open chart overwrites the strings, so the one
    // created last wins. Without an open chart both stay empty, and the dialog is opened all the
    // same.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (!frame || !frame->GetDocument() || !frame->GetDocument()->IsChartOpen()) continue;
        label = frame->GetDocument()->GetChartLabel();
        suffix = frame->GetDocument()->GetChartSuffix();
    }
    if (!manualNtms_.empty()) {
        CNtmManualListDlg list(&datum_, &manualNtms_, this);
        list.exec();
        // The dialog was given manualNtms_ itself, so the list may have changed however it was
        // closed. The save and the redraw therefore do not depend on the result of exec.
        SaveManualNotices(manualNtms_, this);
        RefreshAllViews(true);
        return;
    }
    auto notice = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*notice);
    // Reached only with an empty list, so the name is "NTM:1" and the index passed to the dialog
    // is 0, the place the notice takes once it is added.
    notice->m_name = "NTM:" + std::to_string(manualNtms_.size() + 1);
    CManualNtmDlg dialog(this);
    dialog.SetData(static_cast<std::int16_t>(manualNtms_.size()), notice.get(), &datum_, label, suffix);
    // On Cancel the notice is deleted with its unique_ptr, and neither the list nor its file is
    // touched. The dialog holds only a plain pointer, and being declared later it is destroyed
    // before the notice.
    if (dialog.exec() != QDialog::Accepted) return;
    // Moving the pointer hands over ownership but leaves the notice at the same address, so the
    // dialog's pointer still holds until the function ends.
    manualNtms_.push_back(std::move(notice));
    SaveManualNotices(manualNtms_, this);
    RefreshAllViews(true);
}
