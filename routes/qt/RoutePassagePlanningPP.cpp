/*
 * Turns a departure, a vessel speed and a tide mode into a timed passage plan shown as a table
 * with summary labels. User input lands in settings_ or departure_, and ComputePlan then times
 * working_, a private copy of the route, keeps the outcome in result_ and refreshes the table and
 * labels from it. SetData has to come before OnSetActive, which loads the controls and makes the
 * first plan; OnKillActive writes the settings back. A change of tide mode or of display units
 * goes through OnTideOptionChanged, which takes a fresh copy of the route before computing.
 */
#include "routes/qt/RoutePassagePlanningPP.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numbers>

#include "controls/EditClock.h"
#include "controls/EditNumber.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "foundation/AngleSettings.h"
#include "foundation/DateTimeText.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/Units.h"
#include "foundation/VersionInfo.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/qt/TablePrinting.h"
#include "platform/qt/MessagePosting.h"
#include "routes/qt/BestDepartureTimeDlg.h"
#include "routes/qt/PassagePlanTable.h"
#include "tides/TidalDiamond.h"
#include "foundation/SettingsSaves.h"

namespace {
// Multiplying by this turns degrees into radians and dividing turns them back: 180 degrees is
// about 3.14159.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr const char* kNotAvailableText = "n/a";
}  // namespace

CRoutePassagePlanningPP::CRoutePassagePlanningPP(QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Passage Planning"), parent, kTemplateId)
{
    // The pickers are labelled UTC: the departure is a time of the universal-time scale.
    settings_.Read(GetUtcSeconds());
    // Both pickers edit this one value, so it must hold the stored departure before BindPickers
    // hands it to them.
    departure_.SetFromSeconds(settings_.departure);

    // Reads tides_ and diamonds_ when called, not now, because SetData fills them only after
    // construction. Only a dialog result of 1 counts as a choice; otherwise the caller must leave
    // chosen alone.
    chooseDeparture = [this](CRoute& route, double planned, double speed, double& chosen) {
        if (!tides_ || !diamonds_)
            return false;
        return SelectBestDepartureTime(route, *tides_, *diamonds_, planned, speed, chosen, this) == 1;
    };
    askPrinter = [this](QPrinter& printer) { return AskPrinterForTable(printer, this); };

    date_ = new CEditClock(this, false);
    date_->SetControlId(7106);
    time_ = new CEditClock(this, true);
    time_->SetControlId(7107);
    speed_ = new CEditSpeed(this);
    spinUp_ = new QToolButton(this);
    spinUp_->setArrowType(Qt::UpArrow);
    spinDown_ = new QToolButton(this);
    spinDown_->setArrowType(Qt::DownArrow);
    totalDistance_ = new QLabel(this);
    distanceUnit_ = new QLabel(this);
    totalTime_ = new QLabel(this);
    tidalGain_ = new QLabel(this);
    arrivalDate_ = new QLabel(this);
    arrivalTime_ = new QLabel(this);
    // The text colour is fixed together with the pale background, so the results stay readable
    // when the desktop palette has light text.
    for (QLabel* result : {totalDistance_, totalTime_, tidalGain_, arrivalDate_, arrivalTime_}) {
        result->setAutoFillBackground(true);
        result->setStyleSheet(QStringLiteral("QLabel { color: black; background-color: rgb(255, 255, 153); }"));
    }
    // Wrapping is needed because the warning can hold two sentences, each with a list of legs.
    warning_ = new QLabel(this);
    warning_->setWordWrap(true);
    useTides_ = new QCheckBox(QStringLiteral("Calculate Using Tides"), this);
    manual_ = new QRadioButton(QStringLiteral("Manual Tides"), this);
    automatic_ = new QRadioButton(QStringLiteral("Automatic Tides"), this);
    set_ = new CEditGyro(this);
    drift_ = new CEditSpeed(this);
    setLabel_ = new QLabel(QStringLiteral("Set"), this);
    driftLabel_ = new QLabel(QStringLiteral("Drift ") + platform::qt::FromWindows1252(GetSpeedUnitLabel()), this);
    bestDeparture_ = new QPushButton(QStringLiteral("Compute Best Departure"), this);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    table_ = new CMyListCtrl(this);
    table_->SetControlId(6022);
    table_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Date Of Departure"), this), 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Time Of Departure:"), this), 1, 0);
    grid->addWidget(time_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("UTC"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vessel Speed:"), this), 2, 0);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speed_);
    speedRow->addWidget(spinUp_);
    speedRow->addWidget(spinDown_);
    speedRow->addWidget(new QLabel(platform::qt::FromWindows1252(GetSpeedUnitLabel()), this));
    grid->addLayout(speedRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total Distance:"), this), 0, 3);
    grid->addWidget(totalDistance_, 0, 4);
    grid->addWidget(distanceUnit_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Total Time:"), this), 1, 3);
    grid->addWidget(totalTime_, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("(dd, hh, mm)"), this), 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Tidal Gain (%):"), this), 2, 3);
    grid->addWidget(tidalGain_, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("Date Of Arrival"), this), 3, 3);
    grid->addWidget(arrivalDate_, 3, 4);
    grid->addWidget(new QLabel(QStringLiteral("Time Of Arrival"), this), 4, 3);
    grid->addWidget(arrivalTime_, 4, 4);
    grid->addWidget(new QLabel(QStringLiteral("UTC"), this), 4, 5);
    grid->addWidget(useTides_, 3, 0);
    grid->addWidget(manual_, 4, 0);
    grid->addWidget(automatic_, 4, 1);
    grid->addWidget(setLabel_, 5, 0);
    grid->addWidget(set_, 5, 1);
    grid->addWidget(driftLabel_, 6, 0);
    grid->addWidget(drift_, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bestDeparture_);
    buttons->addStretch();
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(warning_);
    // The stretch of 1 gives the table the spare height when the page grows.
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // Qt emits textEdited for typing but not when code sets the text, so OnSetActive can fill the
    // field without starting a calculation, and OnSpin has to call OnSpeedChanged itself.
    connect(speed_, &QLineEdit::textEdited, this, &CRoutePassagePlanningPP::OnSpeedChanged);
    connect(spinUp_, &QToolButton::clicked, this, [this] { OnSpin(1); });
    connect(spinDown_, &QToolButton::clicked, this, [this] { OnSpin(-1); });
    // Qt also emits editingFinished when the field merely loses the focus. The modified flag is
    // set by typing and cleared when code sets the text, so tabbing through an untouched field
    // does not overwrite the stored set.
    connect(set_, &QLineEdit::editingFinished, this, [this] {
        if (set_->isModified())
            OnSetChanged();
    });
    connect(drift_, &QLineEdit::editingFinished, this, [this] {
        if (drift_->isModified())
            OnDriftChanged();
    });
    // Connected to clicked rather than toggled: setChecked does not emit clicked, so the handler
    // can tick the automatic button itself without being entered again.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(useTides_), static_cast<QAbstractButton*>(manual_),
                               static_cast<QAbstractButton*>(automatic_)})
        connect(b, &QAbstractButton::clicked, this, &CRoutePassagePlanningPP::OnTideOptionChanged);
    connect(bestDeparture_, &QPushButton::clicked, this, &CRoutePassagePlanningPP::OnComputeBestDeparture);
    connect(print, &QPushButton::clicked, this, &CRoutePassagePlanningPP::OnPrint);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CRoutePassagePlanningPP::OnHeaderClick);
    messages_ = new platform::qt::MessageMap(this);
    // A picker announces an edit with this message; ComputePlan then takes the new time from
    // departure_.
    messages_->On(UM_EDIT_CLOCK, [this](const platform::RegisteredMessage&) {
        ComputePlan();
        return std::intptr_t{0};
    });
}

// Keeps the pointers, so the objects must outlive their use by this page. The route's contents are
// copied, and the calculations work on that copy; with a null route working_ stays as it was.
void CRoutePassagePlanningPP::SetData(CRoute* route, CNP159* tides, CTidalDiamond* diamonds, CDatum* datum,
                                      CMagVar* magVar, CMagHdgDevnGraph* deviation)
{
    route_ = route;
    tides_ = tides;
    diamonds_ = diamonds;
    datum_ = datum;
    magVar_ = magVar;
    deviation_ = deviation;
    if (route_)
        working_.Copy(*route_);
}

// Gives both pickers the same DateTimeDef, so the date from one and the time of day from the other
// meet in a single departure. Call it again whenever code has changed departure_.
void CRoutePassagePlanningPP::BindPickers()
{
    date_->SetDateTime(&departure_);
    time_->SetDateTime(&departure_);
}

void CRoutePassagePlanningPP::OnSetActive()
{
    // While this is set ComputePlan returns at once, so a change message sent during the filling
    // cannot compute from half-loaded controls.
    showing_ = true;
    BindPickers();
    totalDistance_->setText(platform::qt::FromWindows1252(FormatDistance(route_ ? route_->totalDistance : 0.0, nullptr, false)));
    distanceUnit_->setText(platform::qt::FromWindows1252(GetDistanceUnitName()));
    // The speed is stored in knots and shown in the user's unit; OnSpeedChanged makes the reverse
    // conversion.
    speed_->SetSpeed(ConvertSpeedToDisplay(settings_.speedKnots, nullptr));
    set_->SetValue(settings_.setRadians / kRadiansPerDegree);
    drift_->SetSpeed(settings_.driftKnots);
    const bool haveDiamonds = diamonds_ && !diamonds_->diamonds.empty();
    useTides_->setVisible(haveDiamonds);
    // With no diamonds the tide controls are hidden, so a stored manual or automatic mode is
    // dropped here, and OnKillActive later saves the plan as one without tides.
    if (!haveDiamonds)
        settings_.tideMode = kPlanWithoutTides;
    useTides_->setChecked(settings_.tideMode != kPlanWithoutTides);
    manual_->setChecked(settings_.tideMode == kPlanManualTides);
    automatic_->setChecked(settings_.tideMode == kPlanAutomaticTides);
    // Must be cleared before the next call, which ends in ComputePlan and would otherwise produce
    // no plan.
    showing_ = false;
    OnTideOptionChanged();
}

// Returns true whatever comes of the write, so a failed save does not hold the user on the page.
bool CRoutePassagePlanningPP::OnKillActive()
{
    settings_.departure = departure_.secondsSinceEpoch;
    SayIfSettingsNotSaved("passage planning settings", [&] { return settings_.Write(); });
    return true;
}

void CRoutePassagePlanningPP::OnTideOptionChanged()
{
    // Starts again from the sheet's route, so the plan values of the former mode do not linger on
    // the points and route changes made since the last copy are picked up.
    if (route_)
        working_.Copy(*route_);
    // Tests isHidden rather than isVisible, because a widget counts as not visible while its page
    // is not shown, although nobody has hidden the box itself.
    const bool tides = useTides_->isChecked() && !useTides_->isHidden();
    if (tides) {
        // Automatic is the default: on the first tick of the box neither radio button may be on,
        // and a mode must still result.
        if (!manual_->isChecked())
            automatic_->setChecked(true);
        settings_.tideMode = manual_->isChecked() ? kPlanManualTides : kPlanAutomaticTides;
    } else {
        settings_.tideMode = kPlanWithoutTides;
    }
    manual_->setVisible(tides);
    automatic_->setVisible(tides);
    const bool manualTides = settings_.tideMode == kPlanManualTides;
    for (QWidget* w : {static_cast<QWidget*>(set_), static_cast<QWidget*>(drift_), static_cast<QWidget*>(setLabel_),
                       static_cast<QWidget*>(driftLabel_)})
        w->setVisible(manualTides);
    // The search for a best departure needs streams that change with time, so it is offered in
    // automatic mode only.
    bestDeparture_->setVisible(settings_.tideMode == kPlanAutomaticTides);
    ComputePlan();
}

// Every recalculation ends up here. The order matters: result_ has to be new before FillTable and
// ShowResults read it.
void CRoutePassagePlanningPP::ComputePlan()
{
    if (showing_)
        return;
    // The pickers change only departure_, so the settings are brought into line before the input
    // is built from them.
    settings_.departure = departure_.secondsSinceEpoch;
    PassagePlanInput input;
    input.departure = settings_.departure;
    input.tideMode = settings_.tideMode;
    input.speedKnots = settings_.speedKnots;
    input.manualSetRadians = settings_.setRadians;
    input.manualDriftKnots = settings_.driftKnots;
    // Streams are looked up only in automatic mode and only with both tide objects present;
    // otherwise the list keeps its default.
    if (settings_.tideMode == kPlanAutomaticTides && diamonds_ && tides_)
        input.streams = NearestDiamondStreams(*diamonds_, *tides_);
    result_ = ComputeLegTimes(working_, input);
    FillTable();
    ShowResults();
}

// Rebuilds the columns as well as the rows, because the set of columns depends on the tide mode
// and the datum.
void CRoutePassagePlanningPP::FillTable()
{
    const PassagePlanTable t =
        MakePassagePlanTable(working_, result_, settings_.tideMode, datum_, magVar_, deviation_);
    // The old columns and rows go first and the view is reset, or AddColumn would append to the
    // columns of the previous plan.
    CListModel* model = table_->Model();
    model->columns.clear();
    model->rows.clear();
    model->Reset();
    for (const std::string& title : t.columns)
        table_->AddColumn(title);
    std::vector<CListModel::Row> rows;
    for (const auto& cells : t.rows)
        rows.push_back({cells, 0, 0});
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
}

void CRoutePassagePlanningPP::ShowResults()
{
    const auto show = [](QLabel* label, const std::string& text) { label->setText(platform::qt::FromWindows1252(text)); };
    // An untimed result has no usable times, so all four labels are overwritten rather than left
    // with the previous plan's values. The speed warning appears only if the route has points; an
    // empty route leaves it blank.
    if (!result_.timed) {
        for (QLabel* l : {arrivalDate_, arrivalTime_, totalTime_, tidalGain_})
            show(l, kNotAvailableText);
        warning_->setText(working_.GetPointCount() > 0
                              ? QStringLiteral("No times: the vessel speed must be above 0.")
                              : QString());
        return;
    }
    show(arrivalDate_, FormatDateOfSeconds(result_.arrival, 1));
    show(arrivalTime_, FormatTimeOfDay(result_.arrival, 0, false));
    // Whole days are split off: 90000 seconds shows as "1d " followed by the time text for 3600
    // seconds.
    show(totalTime_, FormatLegTime(result_.passageTime));
    show(tidalGain_, FormatTidalGain(result_.tidalGain));
    // Joins leg numbers with commas, so legs 1 and 2 give "1, 2".
    const auto legList = [](const std::vector<int>& numbers) {
        std::string legs;
        for (int leg : numbers)
            legs += (legs.empty() ? "" : ", ") + std::to_string(leg);
        return legs;
    };
    std::string text;
    if (!result_.unstemmableLegs.empty())
        text = "The tidal stream cannot be stemmed at this speed on leg " + legList(result_.unstemmableLegs) +
               ": the times shown leave that leg out, so the arrival is too early.";
    // The line break is added only when the stemming sentence is already there.
    if (!result_.unknownStreamLegs.empty())
        text += (text.empty() ? "" : "\n") + std::string("No tidal stream is known on leg ") +
                legList(result_.unknownStreamLegs) + ": it is timed as in still water.";
    // Also runs with empty text, which clears a warning left by an earlier plan.
    show(warning_, text);
}

// A speed of 0 is accepted and gives an untimed plan, which ShowResults reports.
void CRoutePassagePlanningPP::OnSpeedChanged()
{
    settings_.speedKnots = ConvertSpeedFromDisplay(speed_->GetValue(), nullptr);
    ComputePlan();
}

void CRoutePassagePlanningPP::OnSpin(int steps)
{
    // Steps in the displayed unit and stops at zero: 0.05 stepped down would be -0.05 and becomes
    // 0.
    const double v = std::max(0.0, speed_->GetValue() + 0.1 * steps);
    speed_->SetSpeed(v);
    OnSpeedChanged();
}

void CRoutePassagePlanningPP::OnSetChanged()
{
    // The field holds degrees and the setting radians, so 90 is stored as about 1.5708.
    settings_.setRadians = set_->GetValue() * kRadiansPerDegree;
    ComputePlan();
}

void CRoutePassagePlanningPP::OnDriftChanged()
{
    settings_.driftKnots = drift_->GetValue();
    ComputePlan();
}

// departure_ is set first, since both the pickers and ComputePlan take their value from it.
void CRoutePassagePlanningPP::SetDeparture(double seconds)
{
    departure_.SetFromSeconds(seconds);
    BindPickers();
    ComputePlan();
}

void CRoutePassagePlanningPP::OnComputeBestDeparture()
{
    double chosen = 0.0;
    // The chooser gets the working copy, so whatever it does to the route does not reach the
    // sheet's. A missing chooser or a refusal leaves the departure and the plan unchanged.
    if (!chooseDeparture ||
        !chooseDeparture(working_, departure_.secondsSinceEpoch, settings_.speedKnots, chosen))
        return;
    SetDeparture(chosen);
}

void CRoutePassagePlanningPP::OnPrint()
{
    // Checked before the printer question, so nobody is asked to pick a printer for an empty
    // table.
    if (table_->GetItemCount() == 0) {
        ErrorMessage("No Data in Table", this, 0x300010);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter || !askPrinter(printer))
        return;
    // The program's name heads the printout from whichever window the sheet was opened: it is
    // loaded here, not left to some earlier print having loaded it.
    LoadVersionInfo();
    // Serves both as the title passed for the print job and as the first heading line.
    const std::string title = VersionInfo.ModuleName + " Passage Plan " + working_.name;
    PrintTable(*table_, printer, title,
                  {title, "Tidal Gain " + FormatTidalGain(result_.tidalGain)});
}

namespace {
// Shared by all pages of this class; while it is empty the real menu is shown.
CRoutePassagePlanningPP::HeaderMenuRunner headerMenuRunner;
}

// A runner that captures local variables must be removed by passing nullptr before they go out of
// scope.
void CRoutePassagePlanningPP::SetHeaderMenuRunner(HeaderMenuRunner runner) { headerMenuRunner = std::move(runner); }

void CRoutePassagePlanningPP::OnHeaderClick(int column)
{
    const auto& columns = table_->Model()->columns;
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return;
    const std::string& title = columns[static_cast<std::size_t>(column)].title;
    // Compared now because title refers into the model's columns, which are cleared when the plan
    // is redone at the end.
    const bool latitude = title == "Latitude", longitude = title == "Longitude", distance = title == "Distance";
    if (!latitude && !longitude && !distance)
        return;
    CPopupMenu menu(this);
    const auto run = [&] { return headerMenuRunner ? headerMenuRunner(menu, QCursor::pos()) : menu.Exec(QCursor::pos()); };
    if (latitude || longitude) {
        static const char* const latitudes[] = {"DD MM SS.SSSS Q", "DD MM.MMMMMMM Q", "DD.DDDDDDDDDD Q", "Gradians"};
        static const char* const longitudes[] = {"DDD MM SS.SSSS Q", "DDD MM.MMMMMMM Q", "DDD.DDDDDDDDDD Q", "Gradians"};
        // Maps the menu position to the preference value, and the last entry is 4, not 3. Item
        // numbers start at 1 because 0 means dismissed: choosing item 3 stores styles[2], which is
        // 2.
        static const int styles[] = {0, 1, 2, 4};
        for (int i = 0; i < 4; ++i)
            menu.AppendCheckItem(i + 1, QString::fromLatin1(latitude ? latitudes[i] : longitudes[i]),
                                 GetGeographicalsPreference() == styles[i]);
        const int chosen = run();
        if (chosen < 1 || chosen > 4)
            return;
        // A failed save only warns; the style still holds for this run, so the plan is redrawn all
        // the same.
        if (!SetGeographicalsPreference(styles[chosen - 1]))
            WarningMessage("The position style could not be saved; it holds until the program ends.", this);
    } else {
        static const char* const names[] = {"Metres", "Nautical Miles", "Statute Miles", "Kilometres"};
        // Must stay in step with names: "Metres" is item 1 and stores units[0], which is 3.
        static const int units[] = {3, 0, 1, 2};
        for (int i = 0; i < 4; ++i)
            menu.AppendCheckItem(i + 1, QString::fromLatin1(names[i]), GetDistanceUnit() == units[i]);
        const int chosen = run();
        if (chosen < 1 || chosen > 4)
            return;
        if (!SetDistanceUnit(units[chosen - 1]))
            WarningMessage("The distance unit could not be saved; it holds until the program ends.", this);
        // ComputePlan does not touch the total distance or its unit, so both are rewritten here.
        totalDistance_->setText(
            platform::qt::FromWindows1252(FormatDistance(route_ ? route_->totalDistance : 0.0, nullptr, false)));
        distanceUnit_->setText(platform::qt::FromWindows1252(GetDistanceUnitName()));
    }
    // Reached only after a choice, since a dismissed menu has already returned; the table is
    // filled again with the new style or unit.
    OnTideOptionChanged();
}
