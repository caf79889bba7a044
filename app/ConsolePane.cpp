/*
 * Shows a model of console values in a property grid and widens the dock when the rows need more
 * room. Create loads the options, builds the widgets and fills the grid. After that an update goes
 * to values_, which changes texts, colours, visibility and signal counts in its own model, and
 * ShowValues then copies that model to the grid. Group and row numbers link the two, so they must
 * stay the same in both. shownSignals_ and widthNeeded_ remember what was last shown, so repeated
 * calls with unchanged values neither highlight a group nor resize the pane.
 */
#include "app/ConsolePane.h"
#include "controls/AskedSaves.h"

#include "app/ConsoleOptionsDlg.h"
#include "controls/ApplicationColours.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Gps.h"
#include "outside/panes/PropertyGrid.h"
#include "platform/qt/Text1252.h"

#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr std::uint32_t kYellow = 0x0000FFFF;  // RGB(255,255,0)
constexpr int kGreyScheme = 1;

QString Text(const std::string& text) { return platform::qt::FromWindows1252(text); }

// Any colour other than error or warning leaves the item uncoloured, so setting the model back to
// None clears the grid at the next ShowValues.
panes::ItemColour ToItemColour(ConsoleColour colour)
{
    switch (colour) {
    case ConsoleColour::Error: return panes::ItemColour::Error;
    case ConsoleColour::Warning: return panes::ItemColour::Warning;
    default: return panes::ItemColour::None;
    }
}

// The value a row shows: a two-value row joins its values, the second with its name.
QString RowValue(const ConsoleRow& row)
{
    if (row.kind != ConsoleItemKind::Dual)
        return Text(row.text);
    // With a second name of VDOP the parts read "1.2  VDOP 0.9"; without one, "7 Used" and "11
    // Available" become "7 Used  11 Available".
    QString value = Text(row.text);
    if (!row.secondName.empty())
        value += QStringLiteral("  ") + Text(row.secondName) + QLatin1Char(' ');
    else
        value += QStringLiteral("  ");
    return value + Text(row.secondText);
}

// The options button's 16 x 15 image: three list lines with a tick before the first two.
QIcon OptionsIcon()
{
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    for (int row = 0; row < 3; ++row) {
        // The lines lie at y = 3, 7 and 11 and a box starts one pixel higher, at 2, 6 and 10; the
        // fixed tick coordinates below fit the first two boxes.
        const int y = 3 + row * 4;
        painter.drawRect(1, y - 1, 3, 3);
        painter.drawLine(7, y, 14, y);
    }
    painter.setPen(QPen(QColor(0, 128, 0), 1));
    painter.drawLine(2, 2, 3, 4);
    painter.drawLine(3, 4, 5, 0);
    painter.drawLine(2, 6, 3, 8);
    painter.drawLine(3, 8, 5, 4);
    return QIcon(pixmap);
}

}  // namespace

CPropertiesToolBar::CPropertiesToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 15));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    options_ = addAction(OptionsIcon(), QStringLiteral("Console Options"));
    options_->setData(kConsoleOptionsCommand);
    options_->setToolTip(QStringLiteral("Console Options"));
    options_->setStatusTip(QStringLiteral("Choose what the navigation console shows"));
}

namespace {

// The pane's inner area, which asks the main window for the console's width when it docks.
class ConsoleBody final : public QWidget {
public:
    ConsoleBody(const CConsolePane* pane, QWidget* parent) : QWidget(parent), pane_(pane) {}
    // The width is worked out anew at each request, and is 0 until the pane has its grid; the
    // height is left to the base class.
    QSize sizeHint() const override { return {pane_->PreferredWidth(), QWidget::sizeHint().height()}; }

private:
    const CConsolePane* pane_;
};

// What the grid's delegate leaves of a cell for its text (each side).
int CellTextMargin(const QWidget* grid)
{
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}

}  // namespace

CConsolePane::CConsolePane(QWidget* parent) : CMyDockablePane(parent) {}

// Adds up the name column, the widest value, the cell margins, the scroll bar and the frame.
// Hidden rows are measured too, so a row that appears later already fits unless its text has
// grown. The samples set a lower bound, which keeps the width steady while short values come and
// go; a longer value raises it.
int CConsolePane::PreferredWidth() const
{
    if (!grid_) return 0;
    const QFontMetrics metrics(listFont_);
    const int margins = 2 * CellTextMargin(grid_) + 4;
    int values = 0;
    for (const std::string& sample : values_.WidestValueSamples())
        values = std::max(values, metrics.horizontalAdvance(Text(sample)));
    const CConsoleGrid& model = values_.Grid();
    for (int g = 0; g < model.GroupCount(); ++g)
        for (const ConsoleRow& row : model.Group(g).rows)
            if (row.kind != ConsoleItemKind::Button) values = std::max(values, metrics.horizontalAdvance(RowValue(row)));
    const int scrollBar = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    return std::max(grid_->columnWidth(0), NameColumnWidth()) + values + margins + scrollBar + 2 * grid_->frameWidth() + 4;
}

// Measures the captions of rows, hidden ones included, but not those of groups. The indentation is
// added because rows sit one level below their group.
int CConsolePane::NameColumnWidth() const
{
    const QFontMetrics metrics(listFont_);
    int names = 0;
    const CConsoleGrid& model = values_.Grid();
    for (int g = 0; g < model.GroupCount(); ++g)
        for (const ConsoleRow& row : model.Group(g).rows) names = std::max(names, metrics.horizontalAdvance(Text(row.caption)));
    return grid_->indentation() + names + 2 * CellTextMargin(grid_) + 4;
}

void CConsolePane::FitNameColumn() { grid_->setColumnWidth(0, NameColumnWidth()); }

void CConsolePane::KeepRowsWhole()
{
    // An alarm's caption ("Predictor Entered", a waypoint's arrival with its name) widens the
    // name column; the pane grows with it rather than cut the values beside it, which are
    // the ones that matter while an alarm is up.
    // A width the user gave the pane stays until the rows need more than they did.
    QWidget* body = widget();
    // A hidden pane returns before widthNeeded_ is stored, so a need that grows meanwhile still
    // counts as new at the first update after the pane is shown.
    if (!grid_ || !body || isHidden()) return;
    const int needed = PreferredWidth();
    // Comparing with the last need, not with the present width, lets a pane the user has narrowed
    // stay narrow while the rows need the same.
    if (needed == widthNeeded_) return;
    widthNeeded_ = needed;
    body->updateGeometry();
    // A need of 320 with a body of 280 leaves 40 missing, so a pane 290 wide becomes 330. Adding
    // the difference to the pane's own width keeps the room its frame takes beside the body.
    const int missing = needed - body->width();
    if (missing <= 0) return;
    if (isFloating()) {
        resize(width() + missing, height());
    } else if (auto* window = qobject_cast<QMainWindow*>(parentWidget())) {
        window->resizeDocks({this}, {width() + missing}, Qt::Horizontal);
    }
}

bool CConsolePane::Create(QMainWindow* parent, std::uint32_t paneId, const ConsoleSources& sources,
                          QSettings* profile)
{
    if (!CreatePane(parent, paneId, QStringLiteral("Navigation Console"), profile))
        return false;
    // Must come before InitPropList, which takes the font size and the rows from values_.
    values_ = CConsoleValues(sources, LoadConsoleOptions());

    auto* body = new ConsoleBody(this, this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new CPropertiesToolBar(body);
    grid_ = new panes::CPropertyGrid(body);
    grid_->setObjectName(QStringLiteral("2"));
    layout->addWidget(toolBar_);
    layout->addWidget(grid_, 1);
    setWidget(body);
    setFocusProxy(grid_);

    connect(toolBar_->OptionsAction(), &QAction::triggered, this, &CConsolePane::OnConsoleOptions);
    connect(grid_, &panes::CPropertyGrid::ButtonPressed, this, &CConsolePane::OnButtonPressed);
    // Dusk and night show the grid in its night colours.
    connect(&DisplayModeNotifier::Instance(), &DisplayModeNotifier::DisplayModeChanged, this,
            [this](int mode) { SetNightMode(mode != kDisplayModeDay); });
    InitPropList();
    return true;
}

// Runs when the grid is built, after new options and when the desktop's fonts change. The family
// comes from the system font, the pixel size from the options and the weight from that size.
// listFont_ is set even without a grid, because PreferredWidth and NameColumnWidth measure with
// it.
void CConsolePane::SetPropListFont()
{
    const int size = values_.Options().FontSize;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(size);
    font.setWeight(static_cast<QFont::Weight>(ConsoleFontWeight(size)));
    font.setItalic(false);
    listFont_ = font;
    if (grid_) {
        grid_->setFont(listFont_);
        FitNameColumn();
    }
}

// Rebuilds the grid from the model. An item is added for each model row, hidden ones included, in
// the model's order: ShowValues addresses items by number, and a skipped row would shift the ones
// after it.
void CConsolePane::InitPropList()
{
    SetPropListFont();
    grid_->RemoveAll();
    SetPropertyGridColourScheme(grid_, kGreyScheme);
    const CConsoleGrid& model = values_.Grid();
    for (int g = 0; g < model.GroupCount(); ++g) {
        const ConsoleGroup& group = model.Group(g);
        grid_->AddGroupItem(Text(group.caption));
        for (const ConsoleRow& row : group.rows) {
            switch (row.kind) {
            case ConsoleItemKind::Colour:
                grid_->AddColourItem(g, Text(row.caption));
                break;
            case ConsoleItemKind::Button:
                grid_->AddButtonItem(g, Text(row.caption), Text(row.buttonText), row.data, kYellow);
                break;
            default:
                grid_->AddTextItem(g, Text(row.caption));
                break;
            }
        }
        // Signals counted so far are taken as already shown, so building the grid does not
        // highlight groups for them.
        shownSignals_[static_cast<std::size_t>(g)] = group.signalCount;
    }
    ShowValues();
}

void CConsolePane::ShowValues()
{
    if (!grid_)
        return;
    const CConsoleGrid& model = values_.Grid();
    for (int g = 0; g < model.GroupCount(); ++g) {
        const ConsoleGroup& group = model.Group(g);
        grid_->SetGroupCaption(g, Text(group.caption));
        grid_->SetGroupColour(g, ToItemColour(group.captionColour));
        for (int r = 0; r < static_cast<int>(group.rows.size()); ++r) {
            const ConsoleRow& row = group.rows[static_cast<std::size_t>(r)];
            grid_->SetItemCaption(g, r, Text(row.caption));
            // Any value row may take a colour: the alarms', and "n/a" of a lost source.
            if (row.kind != ConsoleItemKind::Button) {
                grid_->SetItemValue(g, r, RowValue(row));
                grid_->SetItemColour(g, r, ToItemColour(row.colour));
            }
            grid_->ShowItem(g, r, row.visible);
        }
        grid_->ShowGroup(g, group.visible);
        std::uint32_t& shown = shownSignals_[static_cast<std::size_t>(g)];
        // Several signals since the last pass give one highlight, of the last signal's kind: a
        // count that went from 3 to 5 highlights the group once.
        if (group.signalCount != shown) {
            shown = group.signalCount;
            if (group.lastSignal == ConsoleSignal::Warning)
                grid_->Warning(g);
            else
                grid_->Trigger(g);
        }
    }
    KeepRowsWhole();
}

bool CConsolePane::event(QEvent* event)
{
    // The base class handles the event first. The font change below also works before Create,
    // since SetPropListFont checks for the grid.
    const bool handled = CMyDockablePane::event(event);
    // A change of the desktop's fonts gives the grid its font again.
    if (event->type() == QEvent::ApplicationFontChange)
        SetPropListFont();
    return handled;
}

void CConsolePane::SetProgramMode(int mode)
{
    values_.SetProgramMode(mode);
    ShowValues();
}

bool CConsolePane::TakeOptions(const ConsoleOptionsDef& options)
{
    // Stored first, because SetPropListFont and ApplyOptions read the options back from values_.
    values_.Options() = options;
    // Saved because the user pressed OK: a failure is said every time, with the file and why.
    const bool saved = SaveAskedFor("console options", [&options] { return SaveConsoleOptions(options); }, this);
    SetPropListFont();
    values_.ApplyOptions();
    ShowValues();
    return saved;
}

void CConsolePane::OnConsoleOptions()
{
    // The dialog works on a copy, so cancelling leaves the options in values_ as they were.
    ConsoleOptionsDef options = values_.Options();
    CConsoleOptionsDlg dialog(&options, this);
    if (dialog.exec() == QDialog::Accepted)
        TakeOptions(options);
}

void CConsolePane::SetNightMode(bool night)
{
    if (grid_)
        SetPropertyGridNightMode(grid_, night);
}

void CConsolePane::OnButtonPressed(int data)
{
    if (!values_.OnButton(data))
        return;
    // The grid is brought up to date before the signal, so receivers of TargetEnded find the pane
    // already without the target.
    ShowValues();
    emit TargetEnded();
}

// These updaters change the model and then show the whole grid, not just their own group. Code
// that updates several groups should call values_ directly and ShowValues once at the end, as
// OnNewPosition does.
void CConsolePane::UpdateGps() { values_.UpdateGps(); ShowValues(); }
void CConsolePane::UpdateGpsDop() { values_.UpdateGpsDop(); ShowValues(); }
void CConsolePane::UpdateVesselSogCog() { values_.UpdateVesselSogCog(); ShowValues(); }
void CConsolePane::UpdateGyro() { values_.UpdateGyro(); ShowValues(); }
void CConsolePane::UpdateEchoSounder() { values_.UpdateEchoSounder(); ShowValues(); }
void CConsolePane::UpdateTidalStream() { values_.UpdateTidalStream(); ShowValues(); }
void CConsolePane::UpdateCursor(const ConsoleCursorDef* cursor) { values_.UpdateCursor(cursor); ShowValues(); }
void CConsolePane::UpdateActiveWaypoint() { values_.UpdateActiveWaypoint(); ShowValues(); }
void CConsolePane::UpdateTender() { values_.UpdateTender(); ShowValues(); }
void CConsolePane::UpdateAisTarget(const CAisTarget* target) { values_.UpdateAisTarget(target); ShowValues(); }
void CConsolePane::UpdateAlarms() { values_.UpdateAlarms(); ShowValues(); }

void CConsolePane::OnNewPosition(const CAisTarget* selectedTarget)
{
    // The GPS rows wait for the first fix; in "AIS Monitor" and "Offline / Office" they stay
    // hidden.
    const CGps* gps = values_.Sources().gps;
    if (gps && gps->m_positionSource != -1 && values_.ProgramMode() != kAisMonitorMode &&
        values_.ProgramMode() != kOfflineMode) {
        values_.UpdateGps();
        values_.UpdateGpsDop();
        values_.UpdateVesselSogCog();
        values_.UpdateGyro();
    }
    values_.UpdateEchoSounder();
    values_.UpdateAlarms();
    values_.UpdateTidalStream();
    values_.UpdateActiveWaypoint();
    // UpdateTender shows its group without looking at the mode, so the mode is checked here.
    if (values_.ProgramMode() == kVesselTenderMode)
        values_.UpdateTender();
    values_.UpdateAisTarget(selectedTarget);
    ShowValues();
}
