// The Buoys menu: the buoy database's commands, the symbol size and the labels.
#include "app/MainFrame.h"
#include "platform/qt/Text1252.h"

#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "outside/buoys/BuoyDialogs.h"

#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "platform/Files.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

// A command's position here is the value kept in m_symbolSize: entry 0, 33381, is "Very Small" and
// entry 4, 33382, is "Very Large". The ids do not run in order of size, so sorting them would
// attach the wrong size to a command.
constexpr int kSymbolSizeCommands[] = {33381, 33373, 33374, 33375, 33382};
// The same order is used by labelTexts, by labels in UpdateBuoysMenu and by flags in
// ToggleBuoyLabel; a change of order must be made in all four.
constexpr int kLabelCommands[] = {33410, 33411, 33412};

}  // namespace

// Finds an action by the object name CreateBuoysMenu gave it, so 33355 is looked up as "ID_33355".
// The search goes down into submenus and gives null for an id that no action carries.
QAction* CMainFrame::FindMenuCommand(int command) const
{
    return findChild<QAction*>(QStringLiteral("ID_%1").arg(command));
}

void CMainFrame::CreateBuoysMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Buoys"));
    auto add = [this](QMenu* into, int id, const char* text, auto work) {
        QAction* action = into->addAction(QString::fromLatin1(text));
        action->setObjectName(QStringLiteral("ID_%1").arg(id));
        action->setData(id);
        connect(action, &QAction::triggered, this, work);
        return action;
    };
    // The database commands redraw when the library reports a change.
    // The database commands end the chart view's mouse tool first.
    auto redrawIf = [this](int (*command)(CBuoys&, QWidget*), bool cancelTool = true) {
        // The command and the flag are captured by value because the returned handler runs long
        // after this function has ended. The tool is cancelled before the command runs, since a
        // buoy still following the mouse is already in the list the command works on.
        return [this, command, cancelTool] {
            if (cancelTool)
                CancelActiveViewTool();
            if (command(buoys_, this) == 1)
                RefreshAllViews(true);
        };
    };
    add(menu, 33355, "View Database", redrawIf(&ViewBuoysDatabase));
    add(menu, 33356, "New Database", redrawIf(&NewBuoysDatabase));
    add(menu, 33357, "Open Database", redrawIf(&OpenBuoysDatabase));
    add(menu, 33358, "Close Database", redrawIf(&CloseBuoysDatabase));
    add(menu, 33359, "Save Database", [this] { SaveBuoysDatabase(buoys_, this); });
    add(menu, 33360, "Save As...", redrawIf(&SaveBuoysAsDatabase));
    add(menu, 33361, "Delete Database", redrawIf(&DeleteBuoysDatabase));
    menu->addSeparator();
    QMenu* addBuoy = menu->addMenu(QStringLiteral("Add Buoy"));
    add(addBuoy, 33366, "By Mouse", [this] { AddBuoyByMouse(); });
    add(addBuoy, 33367, "By Keyboard", [this] { AddBuoyByKeyboard(); });
    QMenu* sizes = menu->addMenu(QStringLiteral("Symbol Size"));
    const char* sizeTexts[] = {"Very Small", "Small", "Medium", "Large", "Very Large"};
    // Each handler keeps its own copy of the index. The actions are checkable so that
    // UpdateBuoysMenu can show the current size as a mark.
    for (int size = 0; size < 5; ++size)
        add(sizes, kSymbolSizeCommands[size], sizeTexts[size], [this, size] { SetBuoySymbolSize(size); })
            ->setCheckable(true);
    QMenu* labels = menu->addMenu(QStringLiteral("Label"));
    const char* labelTexts[] = {"Station", "Characteristics", "Comment"};
    for (int label = 0; label < 3; ++label)
        add(labels, kLabelCommands[label], labelTexts[label], [this, label] { ToggleBuoyLabel(label); })
            ->setCheckable(true);
    menu->addSeparator();
    add(menu, 33461, "Import Buoys from CSV", [this] { ImportBuoysFromCsv(buoys_, this); });
    add(menu, 33376, "Properties", redrawIf(&EditBuoySymbolSize, false));
    // The database and the active window can change between two openings of the menu, so its state
    // is worked out again each time it is about to show.
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateBuoysMenu(); });
    // Must come after the last add: UpdateBuoysMenu uses the actions it looks up without testing
    // for null.
    UpdateBuoysMenu();
}

void CMainFrame::UpdateBuoysMenu()
{
    // An empty file name is what marks "no database open" throughout these commands. An open
    // database may still hold no buoys: View is then disabled while Save and Close stay enabled.
    const bool open = !buoys_.GetFileName().empty();
    QAction* view = FindMenuCommand(33355);
    if (open && buoys_.GetSize() > 0) {
        view->setEnabled(true);
        view->setText(platform::qt::FromWindows1252("View " + buoys_.GetFileName() + " Database"));
    } else {
        view->setEnabled(false);
        view->setText(QStringLiteral("No Valid Buoys Database"));
    }
    for (int id : {33358, 33359, 33360, 33361, 33367})
        FindMenuCommand(id)->setEnabled(open);
    // The cast gives null both when no window is active and when the active one is of another
    // kind.
    FindMenuCommand(33366)->setEnabled(open && qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow()));
    for (int size = 0; size < 5; ++size)
        FindMenuCommand(kSymbolSizeCommands[size])->setChecked(buoys_.m_symbolSize == size);
    const bool labels[] = {buoys_.m_labelStation, buoys_.m_labelCharacteristics, buoys_.m_labelComment};
    for (int label = 0; label < 3; ++label)
        FindMenuCommand(kLabelCommands[label])->setChecked(labels[label]);
}

void CMainFrame::SetBuoySymbolSize(int size)
{
    buoys_.m_symbolSize = size;
    SaveBuoySettings(buoys_, this);
    // Choosing a checkable action flips its own mark, so choosing the current size again would
    // clear it; this sets the marks back from m_symbolSize.
    UpdateBuoysMenu();
    RefreshAllViews(true);
}

void CMainFrame::ToggleBuoyLabel(int label)
{
    bool* flags[] = {&buoys_.m_labelStation, &buoys_.m_labelCharacteristics, &buoys_.m_labelComment};
    *flags[label] = !*flags[label];
    SaveBuoySettings(buoys_, this);
    UpdateBuoysMenu();
    RefreshAllViews(true);
}

void CMainFrame::AddBuoyByMouse()
{
    // Comes first so that a buoy still waiting from an earlier use of the tool is taken out before
    // another is added.
    CancelActiveViewTool();
    if (buoys_.GetFileName().empty() || !qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow()))
        return;
    // The next click places the buoy; cancelling the tool takes it out again.
    BuoyDef buoy;
    buoys_.SetDefault(buoy);
    // The buoy joins the list in memory before it has a place, and what Add returns tells the list
    // which one follows the mouse. Nothing is saved here.
    buoys_.SetFollower(buoys_.Add(buoy));
    CQuorlView::SetToolState(TOOL_ADD_BUOY);
}

// Expects a database to be open already, which both callers see to. The dialog edits a local buoy,
// so leaving it without OK changes nothing in the list.
void CMainFrame::AddBuoyWithDialog()
{
    BuoyDef buoy;
    buoys_.SetDefault(buoy);
    if (EditBuoy(buoys_, buoy, this) != 1)
        return;
    // A buoy its database cannot take is not added: the refusal or the failure is said.
    if (!SaveNewBuoys(buoys_, {buoy}, this))
        return;
    RefreshAllViews(true);
}

void CMainFrame::AddBuoyByKeyboard()
{
    CancelActiveViewTool();
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow());
    if (!chart || !chart->GetDocument() || buoys_.GetFileName().empty())
        return;
    AddBuoyWithDialog();
}

void CMainFrame::NewBuoyFromToolBar()
{
    if (buoys_.GetFileName().empty()) {
        const std::vector<std::string> titles = ListBuoyDatabases();
        // With no databases to list, the question is skipped and this value leads straight to
        // naming a new one.
        int answer = notifex::kNo;
        if (!titles.empty())
            answer = DoConfirmDatabaseOpen("No Buoys Database Open");
        if (answer == notifex::kCancel)
            return;
        if (answer == notifex::kYes) {
            std::vector<int> picked;
            if (!DoListSelect("Select Buoy Database to Open", titles, picked, true, this) || picked.empty())
                return;
            // The selection gives positions in titles, not names; only the first is used.
            const std::string chosen = titles.at(static_cast<std::size_t>(picked.front()));
            buoys_.Clear();
            if (!buoys_.ReadDatabase(chosen)) {
                // A file the reader refused was said by the reader.
                if (!buoys_.ReadProblem().empty())
                    ErrorMessage(buoys_.ReadProblem(), this);
                return;
            }
        } else {
            std::string name;
            buoys_.GetDefaultBuoyDatabaseName(name);
            if (DoGetFileName("Buoys database File", name, this) != 1)
                return;
            // The name becomes a file of the buoys folder: one safe file-name component.
            // A new name opens empty; the name of a file that is there but refused opens nothing.
            if (!buoys_.ReadDatabase(platform::SafeFileNameComponent(name))) {
                if (!buoys_.ReadProblem().empty())
                    ErrorMessage(buoys_.ReadProblem(), this);
                return;
            }
        }
        // Reached only after a successful read, so a database that was refused or a choice that
        // was cancelled is not recorded in the settings.
        SaveBuoySettings(buoys_, this);
    }
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow());
    // A chart window may have a document with no chart open in it; the buoy is then entered in the
    // dialog, as there is nothing to click on.
    if (chart && chart->GetDocument() && chart->GetDocument()->IsChartOpen()) {
        AddBuoyByMouse();
        RefreshAllViews(true);
        return;
    }
    AddBuoyWithDialog();
}
