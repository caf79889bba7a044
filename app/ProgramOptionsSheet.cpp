/*
 * Builds the pages of the Program Options sheet and runs it as a modal dialog. DoProgramOptions
 * gives the sheet a copy of the caller's options; most pages edit that copy through a reference,
 * and it goes back to the caller only when the dialog is accepted. The clock, the units and the
 * geographical format bypass the copy and change at once, so Cancel does not undo them. Names of
 * unit and geographical settings that failed to save gather in one list owned by the sheet and are
 * reported after it closes. A page builds its controls when first shown or activated, not when the
 * sheet is made.
 */
#include "app/ProgramOptionsSheet.h"

#include "app/ProgramOptionsRules.h"
#include "chartview/OnScreenClock.h"
#include "controls/EditNumber.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/Units.h"
#include "instruments/HeadingReference.h"
#include "platform/qt/Text1252.h"
#include "foundation/SettingsSaves.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Notes `what` once in the sheet's list of settings not saved when `saved` is false.
void NoteIfNotSaved(NotSavedList& notSaved, bool saved, const char* what)
{
    // The comparison is by text, so the latitude and longitude groups, which both report "default
    // quadrant", leave one entry between them. A later successful save takes nothing off the list.
    if (!saved && std::find(notSaved.begin(), notSaved.end(), what) == notSaved.end()) notSaved.emplace_back(what);
}


// Gives a control a name it can be found by: id 7033 becomes "ctl7033". Some ids occur on two
// pages (7353 is "Replay Data" on one and "Metres" on another), so a search by name has to start
// from the page, not from the sheet.
QString Name(int id) { return QStringLiteral("ctl%1").arg(id); }

// Makes a check box that hands its new state to `clicked`. The parent is also the context of the
// connection, so the handler goes when the parent does.
QCheckBox* Check(QWidget* parent, QLayout* layout, int id, const char* text, bool checked,
                 std::function<void(bool)> clicked)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(Name(id));
    box->setChecked(checked);
    // Qt emits clicked for a click but not for setChecked, so putting in a stored value does not
    // run the handler and store it again.
    QObject::connect(box, &QCheckBox::clicked, parent, std::move(clicked));
    layout->addWidget(box);
    return box;
}

// A group of radio buttons that are checked and cleared by hand: each click stores its value
// and clears the other buttons of the group.
class RadioGroup {
public:
    // The widgets belong to their Qt parents; the group keeps plain pointers to them. The click
    // handlers made in Add capture the group itself, so it must live as long as its buttons can be
    // clicked, which is why the pages pass it to Keep.
    RadioGroup(QWidget* page, QLayout* into, const char* title) : page_(page)
    {
        box_ = new QGroupBox(QString::fromLatin1(title), page);
        layout_ = new QVBoxLayout(box_);
        into->addWidget(box_);
    }
    // Adds one choice; `value` is both what `store` receives and what Select compares with, so it
    // must be distinct within the group.
    QRadioButton* Add(int id, const char* text, int value, std::function<void(int)> store)
    {
        auto* button = new QRadioButton(QString::fromLatin1(text), box_);
        button->setObjectName(Name(id));
        // Qt does not let the checked button of an auto-exclusive set be cleared by code. Select
        // needs that when the stored value has no button, such as a geographical style of 3, where
        // the buttons stand for 0, 1, 2 and 4.
        button->setAutoExclusive(false);
        layout_->addWidget(button);
        buttons_.push_back({button, value});
        QObject::connect(button, &QRadioButton::clicked, page_, [this, value, store] {
            store(value);
            // Without auto-exclusion a click on the button already checked clears it. Select
            // checks it again, so clicking the current choice leaves it chosen.
            Select(value);
        });
        return button;
    }
    // Shows a value without storing it, since setChecked emits no clicked. A value that matches no
    // button leaves the whole group clear.
    void Select(int value)
    {
        for (auto& [button, v] : buttons_) button->setChecked(v == value);
    }
    QGroupBox* Box() const { return box_; }

private:
    QWidget* page_;
    QGroupBox* box_;
    QVBoxLayout* layout_;
    std::vector<std::pair<QRadioButton*, int>> buttons_;
};

// Groups live as long as their page.
template <typename T>
T* Keep(QObject* owner, T* object)
{
    // RadioGroup is not a QObject, so Qt's parent ownership cannot free it. By the time the page
    // emits destroyed its child widgets are already gone; that does no harm because deleting the
    // group does not follow its button pointers.
    QObject::connect(owner, &QObject::destroyed, [object] { delete object; });
    return object;
}

// Chooses the program mode in the sheet's copy of the options. The button values are the mode
// numbers themselves: RangesBearingsLayout tests for 2 and 3, so renumbering the buttons here
// would change what that page hides.
class ConfigurationPage final : public COptionsPage {
public:
    explicit ConfigurationPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Configuration"), 460), o_(o) {}
    void Create() override
    {
        auto* layout = new QVBoxLayout(this);
        auto* group = Keep(this, new RadioGroup(this, layout, "Program Mode"));
        auto store = [this](int v) { o_.ProgramMode = v; };
        group->Add(7275, "Vessel Mode", 0, store);
        group->Add(7306, "Vessel + Tender", 1, store);
        group->Add(7304, "AIS Monitor", 2, store);
        group->Add(7305, "Offline / Office", 3, store);
        group->Add(7353, "Replay Data", 4, store);
        group->Select(o_.ProgramMode);
        layout->addStretch();
    }
    ProgramOptionsDef& o_;
};

// Four independent switches, each written to the sheet's copy as it is clicked. The handlers
// capture the page, which owns the boxes and so outlives them.
class GeneralPage final : public COptionsPage {
public:
    explicit GeneralPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("General"), 525), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        Check(this, l, 7033, "Automatically Select Adjoining Charts Using The Mouse", o_.AutoSelectAdjoiningChart,
              [this](bool on) { o_.AutoSelectAdjoiningChart = on; });
        Check(this, l, 125, "Allow Multiple Waypoints To Be Added Using The Mouse", o_.AllowMultipleWaypoints,
              [this](bool on) { o_.AllowMultipleWaypoints = on; });
        Check(this, l, 126, "Allow Multiple Buoys To Be Added Using The Mouse", o_.AllowMultipleBuoys,
              [this](bool on) { o_.AllowMultipleBuoys = on; });
        Check(this, l, 127, "Display Divider Co-ordinates", o_.DisplayDividerCoords,
              [this](bool on) { o_.DisplayDividerCoords = on; });
        l->addStretch();
    }
    ProgramOptionsDef& o_;
};

// Edits three label modes and the scrolling switch in the sheet's copy. A list's index is the
// stored mode, so the order of the entries is part of the stored format: 2 is "Position Only".
class DisplayPage final : public COptionsPage {
public:
    explicit DisplayPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Display"), 524), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("Label Defaults"), this);
        auto* grid = new QGridLayout(group);
        struct List {
            int id;
            const char* label;
            std::int32_t* field;
        };
        // The table holds addresses of fields in the sheet's copy, so one loop can build and
        // connect all three lists.
        const List lists[] = {{482, "Waypoint", &o_.WaypointLabelMode},
                              {370, "Route", &o_.RouteLabelMode},
                              {143, "Boundary", &o_.BoundaryLabelMode}};
        int row = 0;
        for (const List& list : lists) {
            grid->addWidget(new QLabel(QString::fromLatin1(list.label), group), row, 0);
            auto* combo = new QComboBox(group);
            combo->setObjectName(Name(list.id));
            combo->addItems({QStringLiteral("No Label"), QStringLiteral("Name Only"), QStringLiteral("Position Only"),
                             QStringLiteral("Name & Position")});
            // A mode without an entry gives -1, which leaves the combo box with no selection
            // instead of showing a wrong one.
            combo->setCurrentIndex(optionsrules::LabelModeIndex(*list.field));
            // The handler runs long after the table and the loop variable are gone, so it captures
            // this pointer by value; the field it points to lives in the sheet's copy.
            std::int32_t* field = list.field;
            // Only a choice of the user stores: a mode of 4 to 7 stays until an entry is chosen.
            connect(combo, &QComboBox::activated, this, [field](int index) { *field = index; });
            grid->addWidget(combo, row++, 1);
        }
        l->addWidget(group);
        Check(this, l, 6019, "Automatically Scroll The Chart When Placing Objects", o_.AutoScrollObjects,
              [this](bool on) { o_.AutoScrollObjects = on; });
        l->addStretch();
    }
    ProgramOptionsDef& o_;
};

// Works on the clock object itself, not on the sheet's copy, so a change here stands after Cancel.
// The clock may be null; then the page is built all the same, with its controls disabled.
class ClockPage final : public COptionsPage {
public:
    explicit ClockPage(COnScreenClock* clock) : COptionsPage(QStringLiteral("Clock"), 102), clock_(clock) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        show_ = Check(this, l, 7472, "Display_On Screen Clock", clock_ && clock_->m_show, [this](bool on) {
            if (!clock_) return;
            clock_->m_show = on;
            SayIfSettingsNotSaved("on-screen clock settings", [&] { return clock_->Save(); });
            // The place buttons can be used only while the clock is shown, so switching it on or
            // off has to bring them up to date.
            Refresh();
        });
        auto* group = new QGroupBox(QStringLiteral("Position on screen"), this);
        auto* grid = new QGridLayout(group);
        static const char* const kTexts[] = {"Top Left", "Top Centre", "Top Right", "Centre Left",
                                             "Centre Right", "Bottom Left", "Bottom Centre", "Bottom Right"};
        for (std::size_t i = 0; i < optionsrules::kClockPlaces.size(); ++i) {
            const int place = optionsrules::kClockPlaces[i];
            auto* button = new QRadioButton(QString::fromLatin1(kTexts[i]), group);
            button->setObjectName(QStringLiteral("place%1").arg(place));
            button->setAutoExclusive(false);
            // Lays the places 1 to 9 out as three rows of three. Place 4 goes to row 1, column 0
            // and place 6 to row 1, column 2; place 5 has no button, so the middle cell stays
            // empty.
            grid->addWidget(button, (place - 1) / 3, (place - 1) % 3);
            connect(button, &QRadioButton::clicked, this, [this, place] {
                if (clock_) clock_->SetOrigin(place);
                // Shows the origin the clock now holds. It also checks the clicked button again if
                // it was the current one, because auto-exclusion is off and the click cleared it.
                Refresh();
            });
            places_[i] = button;
        }
        l->addWidget(group);
        l->addStretch();
        // Without a chart window there is no clock to set: the page says so and stays inactive.
        if (!clock_) {
            show_->setEnabled(false);
            auto* note = new QLabel(QStringLiteral("Open a chart window to set its clock."), this);
            note->setObjectName(QStringLiteral("noClock"));
            l->insertWidget(0, note);
        }
    }
    // Reads the clock afresh at each activation. The controls must exist first: show_ and places_
    // are null until Create has run.
    void OnSetActive() override
    {
        EnsureCreated();
        show_->setChecked(clock_ && clock_->m_show);
        Refresh();
    }
    void Refresh()
    {
        // A null clock passes false and 0, for which ClockPlaceButtons returns every button
        // disabled and clear, so no separate branch is needed here.
        const auto states = optionsrules::ClockPlaceButtons(clock_ != nullptr, clock_ && clock_->m_show,
                                                            clock_ ? clock_->m_origin : 0);
        for (std::size_t i = 0; i < places_.size(); ++i) {
            places_[i]->setChecked(states[i].checked);
            places_[i]->setEnabled(states[i].enabled);
        }
    }
    // The base call builds the page on its first showing; the refresh comes after it and happens
    // at every showing.
    void showEvent(QShowEvent* event) override
    {
        COptionsPage::showEvent(event);
        OnSetActive();
    }
    COnScreenClock* clock_;
    QCheckBox* show_ = nullptr;
    // Kept in the order of kClockPlaces, which is also the order of the states from
    // ClockPlaceButtons, so Refresh can pair the two by index.
    std::array<QRadioButton*, 8> places_{};
};

// Switches in the sheet's copy that say which kinds of point move without a prompt.
class MovePage final : public COptionsPage {
public:
    explicit MovePage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Move Points"), 497), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("Move without prompt"), this);
        auto* g = new QVBoxLayout(group);
        Check(group, g, 7362, "Waypoints", o_.WaypointMoveNoPrompt, [this](bool on) { o_.WaypointMoveNoPrompt = on; });
        Check(group, g, 7363, "Route Waypoints", o_.RouteMoveNoPrompt, [this](bool on) { o_.RouteMoveNoPrompt = on; });
        Check(group, g, 7364, "Boundary ", o_.BoundaryMoveNoPrompt, [this](bool on) { o_.BoundaryMoveNoPrompt = on; });
        Check(group, g, 7365, "Manual Notice To Mariners", o_.NtmMoveNoPrompt, [this](bool on) { o_.NtmMoveNoPrompt = on; });
        QCheckBox* casualty = Check(group, g, 7420, "Casualty", o_.CasualtyMoveNoPrompt,
                                    [this](bool on) { o_.CasualtyMoveNoPrompt = on; });
        // Hiding the box leaves its stored value alone: CasualtyMoveNoPrompt goes back to the
        // caller as it came.
        casualty->setVisible(o_.ProgramMode == kAisMonitorMode);
        l->addWidget(group);
        l->addStretch();
    }
    ProgramOptionsDef& o_;
};

class ZoomPage final : public COptionsPage {
public:
    explicit ZoomPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Zoom"), 340), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* group = Keep(this, new RadioGroup(this, l, "Toolbar Zoom Buttons Function"));
        // The option is a bool but a group deals in integers: 1 stands for zoom by pixel and 0 for
        // zoom by scale, here and in the Select below.
        auto store = [this](int v) { o_.ZoomByPixel = v != 0; };
        group->Add(7109, "Zoom current chart by pixel", 1, store);
        group->Add(7110, "Zoom to next chart by scale", 0, store);
        group->Select(o_.ZoomByPixel ? 1 : 0);
        l->addStretch();
    }
    ProgramOptionsDef& o_;
};

// Sets the position format, default quadrant and decimal places through shared setters as soon as
// they are chosen, so the page takes no options copy. It needs the sheet's list instead, to note
// the saves that fail.
class GeographicalsPage final : public COptionsPage {
public:
    explicit GeographicalsPage(NotSavedList& notSaved)
        : COptionsPage(QStringLiteral("Geographicals"), 344), notSaved_(notSaved) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* format = Keep(this, new RadioGroup(this, l, "Geographical Format"));
        // The style is stored before the list is filled again, because FillDecimals asks for the
        // current style to find how many entries to offer.
        auto storeStyle = [this](int style) {
            NoteIfNotSaved(notSaved_, SetGeographicalsPreference(style), "geographical format");
            FillDecimals();
        };
        format->Add(32066, "DDD MM SS.SSS Q", 0, storeStyle);
        format->Add(32065, "DDD MM.MMMMM Q", 1, storeStyle);
        format->Add(32060, "DDD.DDDDDDDD Q", 2, storeStyle);
        format->Add(32102, "GRADIANS", 4, storeStyle);
        format->Select(GetGeographicalsPreference());

        auto* quadrant = new QGroupBox(QStringLiteral("Default Quadrant"), this);
        auto* q = new QGridLayout(quadrant);
        auto* lat = Keep(this, new RadioGroup(quadrant, q, ""));
        lat->Box()->setFlat(true);
        // The group's values are the letters' character codes, carried as int and narrowed back to
        // char for the setter.
        lat->Add(32160, "North", 'N', [this](int c) { NoteIfNotSaved(notSaved_, SetDefaultLatHemisphere(char(c)), "default quadrant"); });
        lat->Add(32230, "South", 'S', [this](int c) { NoteIfNotSaved(notSaved_, SetDefaultLatHemisphere(char(c)), "default quadrant"); });
        // Whatever is stored other than 'S' shows as North, so one of the two buttons is checked
        // from the start. The longitude group does the same with East as its fallback.
        lat->Select(GetDefaultLatHemisphere() == 'S' ? 'S' : 'N');
        auto* lon = Keep(this, new RadioGroup(quadrant, q, ""));
        lon->Box()->setFlat(true);
        lon->Add(32071, "East", 'E', [this](int c) { NoteIfNotSaved(notSaved_, SetDefaultLonHemisphere(char(c)), "default quadrant"); });
        lon->Add(32270, "West", 'W', [this](int c) { NoteIfNotSaved(notSaved_, SetDefaultLonHemisphere(char(c)), "default quadrant"); });
        lon->Select(GetDefaultLonHemisphere() == 'W' ? 'W' : 'E');
        l->addWidget(quadrant);

        auto* places = new QGroupBox(QStringLiteral("Decimal Places"), this);
        auto* p = new QVBoxLayout(places);
        decimals_ = new QComboBox(places);
        decimals_->setObjectName(Name(7153));
        p->addWidget(decimals_);
        connect(decimals_, &QComboBox::activated, this, [this](int index) {
            // The index is itself the number of decimals, since entry 0 is "No Decimal Places" and
            // entry n names n. Adding or reordering entries would break this.
            NoteIfNotSaved(notSaved_, SetDecimalsForType(ANGLE_LATITUDE, index), "decimal places");
        });
        l->addWidget(places);
        l->addStretch();
        // Comes after decimals_ is made, as FillDecimals uses the pointer without a check.
        FillDecimals();
    }
    // Rebuilds the list for the current style and then selects the stored count. Clearing and
    // selecting by code do not emit activated, so filling the list stores nothing.
    void FillDecimals()
    {
        decimals_->clear();
        for (const std::string& entry : optionsrules::DecimalPlaceEntries(GetGeographicalsPreference()))
            decimals_->addItem(platform::qt::FromWindows1252(entry));
        // A count beyond the list shows no selection and stays stored until an entry is chosen.
        const int current = GetDecimalsForType(ANGLE_LATITUDE);
        // Style 0 offers 0 to 5 decimals, six entries: a stored 5 selects the last one, while a
        // stored 8 is not below 6 and selects none.
        decimals_->setCurrentIndex(current < decimals_->count() ? current : -1);
    }
    QComboBox* decimals_ = nullptr;
    NotSavedList& notSaved_;
};

// Mixes two ways of storing. Speed, distance and bearings are set at once through shared setters
// and outlast Cancel; the scale bar switch goes into the sheet's copy and is dropped with it.
class UnitsPage final : public COptionsPage {
public:
    UnitsPage(ProgramOptionsDef& o, NotSavedList& notSaved)
        : COptionsPage(QStringLiteral("Units"), 527), o_(o), notSaved_(notSaved) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* speed = Keep(this, new RadioGroup(this, l, "Speed"));
        // Each group stores through its owner, then shows what the owner holds.
        auto storeSpeed = [this, speed](int unit) {
            NoteIfNotSaved(notSaved_, SetSpeedUnit(unit), "speed unit");
            speed->Select(GetSpeedUnit());
        };
        speed->Add(7275, "M/S", 0, storeSpeed);
        speed->Add(391, "Knots", 1, storeSpeed);
        speed->Add(392, "KPH", 2, storeSpeed);
        speed->Add(395, "MPH", 3, storeSpeed);
        speed->Select(GetSpeedUnit());
        auto* distance = Keep(this, new RadioGroup(this, l, "Distance"));
        auto storeDistance = [this, distance](int unit) {
            NoteIfNotSaved(notSaved_, SetDistanceUnit(unit), "distance unit");
            distance->Select(GetDistanceUnit());
        };
        distance->Add(217, "Nautical Miles", 0, storeDistance);
        distance->Add(218, "Statute Miles", 1, storeDistance);
        distance->Add(216, "Kilometres", 2, storeDistance);
        distance->Add(7353, "Metres", 3, storeDistance);
        distance->Select(GetDistanceUnit());
        auto* bearings = Keep(this, new RadioGroup(this, l, "Bearings"));
        // The group is captured by pointer and by value, which holds for as long as the page does,
        // since Keep frees the group with the page.
        auto storeHeading = [bearings](int type) {
            SetHeadingType(type);
            bearings->Select(GetHeadingType());
        };
        bearings->Add(136, "True", 0, storeHeading);
        bearings->Add(135, "Magnetic", 1, storeHeading);
        bearings->Add(133, "Compass", 2, storeHeading);
        bearings->Select(GetHeadingType());
        Check(this, l, 7394, "Show Scale Bar on Chart", o_.ShowScaleBar, [this](bool on) { o_.ShowScaleBar = on; });
        l->addStretch();
    }
    ProgramOptionsDef& o_;
    NotSavedList& notSaved_;
};

// Edits the cross track alarm, its tolerance and the boundary alarm switch in the sheet's copy.
class AlarmsPage final : public COptionsPage {
public:
    explicit AlarmsPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Alarms"), 523), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        // ShowAlarm uses the labels and the field that are made further down. That is sound
        // because a click can arrive only after Create has returned.
        Check(this, l, 494, "XTE (Cross Track)", o_.EnableCrossTrackAlarm, [this](bool on) {
            o_.EnableCrossTrackAlarm = on;
            ShowAlarm();
        });
        auto* row = new QHBoxLayout;
        trigger_ = new QLabel(QStringLiteral("Trigger At"), this);
        trigger_->setObjectName(Name(455));
        tolerance_ = new CEditDouble(this);
        tolerance_->setObjectName(Name(493));
        tolerance_->SetFormat(6, 1);
        tolerance_->SetValue(o_.CrossTrackTolerance);
        unit_ = new QLabel(QStringLiteral("NM"), this);
        unit_->setObjectName(Name(5286));
        row->addWidget(trigger_);
        row->addWidget(tolerance_);
        row->addWidget(unit_);
        l->addLayout(row);
        // Only a value the user typed is stored when the field loses focus.
        connect(tolerance_, &QLineEdit::editingFinished, this, [this] {
            // Qt emits editingFinished on Enter and on loss of focus, edited or not. The modified
            // flag is set by typing and not by setting the text from code, so passing through the
            // field leaves the stored tolerance as it was.
            if (tolerance_->isModified()) o_.CrossTrackTolerance = tolerance_->GetValue();
        });
        Check(this, l, 142, "Boundary Alarms Triggered By Vessel Predictor Line", o_.BoundaryAlarmByPredictor,
              [this](bool on) { o_.BoundaryAlarmByPredictor = on; });
        l->addStretch();
        ShowAlarm();
    }
    // Makes the tolerance row follow the alarm switch. The labels are greyed, but the field
    // becomes read-only, so its value stays readable while the alarm is off. Create calls this
    // last, when all three widgets exist.
    void ShowAlarm()
    {
        const bool on = o_.EnableCrossTrackAlarm;
        trigger_->setEnabled(on);
        unit_->setEnabled(on);
        tolerance_->setReadOnly(!on);
    }
    ProgramOptionsDef& o_;
    QLabel* trigger_ = nullptr;
    QLabel* unit_ = nullptr;
    CEditDouble* tolerance_ = nullptr;
};

// Chooses rhumb line or great circle for four kinds of line, in the sheet's copy. The layout
// follows the mode given at construction and not o_.ProgramMode, which the Configuration page may
// have changed before this page is first built.
class RangesPage final : public COptionsPage {
public:
    RangesPage(ProgramOptionsDef& o, int modeInForce)
        : COptionsPage(QStringLiteral("Ranges/Bearings"), 526), o_(o), mode_(modeInForce) {}
    void Create() override
    {
        const optionsrules::RangesLayout layout = optionsrules::RangesBearingsLayout(mode_);
        auto* l = new QVBoxLayout(this);
        struct Group {
            const char* title;
            int rhumb, great;
            std::int32_t* field;
            bool shown;
        };
        // The table keeps a bare pointer to this text, so the string has to outlive the loop
        // below; RadioGroup turns it into a QString of its own.
        const std::string cursorTitle = layout.vesselToCursorTitle;
        const Group groups[] = {
            {cursorTitle.c_str(), 467, 466, &o_.VesselToCursorComputeMode, layout.vesselToCursorShown},
            {"EBL'S", 362, 361, &o_.RblComputeMode, true},
            {"Vessel To Active Waypoint", 465, 464, &o_.ActiveWaypointComputeMode, layout.activeWaypointShown},
            {"Default For Dividers/Routes", 221, 21, &o_.DividersRoutesComputeMode, true},
        };
        for (const Group& g : groups) {
            auto* group = Keep(this, new RadioGroup(this, l, g.title));
            // Copied out of the table, which ends with Create while the handlers live on.
            std::int32_t* field = g.field;
            group->Add(g.rhumb, "Rhumbline", kRhumbLine, [field](int v) { *field = v; });
            group->Add(g.great, "Great Circle", kGreatCircle, [field](int v) { *field = v; });
            group->Select(*field);
            // A group that does not apply is built and then hidden, so its option keeps its value.
            // In mode 3 this hides the cursor and active waypoint groups; in mode 2 only the
            // latter.
            group->Box()->setVisible(g.shown);
        }
        l->addStretch();
    }
    ProgramOptionsDef& o_;
    int mode_;
};

// Unlike the other pages that edit the copy, this one stores nothing on a click: it loads the
// boxes when activated and writes all four back when it is left.
class LockPage final : public COptionsPage {
public:
    explicit LockPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("Lock"), 106), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("Disable Use of Mouse on the Chart"), this);
        auto* g = new QVBoxLayout(group);
        const int ids[] = {7475, 7476, 7365, 7473};
        const char* texts[] = {"Left Hand Mouse Button ", "Right Hand Mouse Button", "Mouse Wheel", "Scrolling"};
        for (int i = 0; i < 4; ++i) {
            boxes_[i] = new QCheckBox(QString::fromLatin1(texts[i]), group);
            boxes_[i]->setObjectName(Name(ids[i]));
            g->addWidget(boxes_[i]);
        }
        l->addWidget(group);
        l->addStretch();
    }
    // The order must match the ids and texts in Create, as boxes and fields are paired by index:
    // index 2 is the mouse wheel in all of them.
    std::array<bool*, 4> Fields()
    {
        return {&o_.DisableLeftClick, &o_.DisableRightClick, &o_.DisableMouseWheel, &o_.DisableScrollChart};
    }
    void OnSetActive() override
    {
        // Needed before the loop, because boxes_ holds null pointers until the page is built.
        EnsureCreated();
        const auto fields = Fields();
        for (int i = 0; i < 4; ++i) boxes_[i]->setChecked(*fields[i]);
        active_ = true;
    }
    bool OnKillActive() override
    {
        // Written back only when the page has been shown: an unopened page writes nothing.
        if (active_) {
            const auto fields = Fields();
            for (int i = 0; i < 4; ++i) *fields[i] = boxes_[i]->isChecked();
        }
        // Marks the boxes as no longer current, so the next showing loads them from the copy
        // again.
        active_ = false;
        return true;
    }
    void showEvent(QShowEvent* event) override
    {
        COptionsPage::showEvent(event);
        // A page can be shown again while still active, as when its window is restored. Loading
        // then would overwrite ticks that have not been written back yet.
        if (!active_) OnSetActive();
    }
    ProgramOptionsDef& o_;
    std::array<QCheckBox*, 4> boxes_{};
    bool active_ = false;
};

// Two switches for finding COM ports, at start-up and on plugging in. A click changes the sheet's
// copy and starts no search by itself.
class ComPortsPage final : public COptionsPage {
public:
    explicit ComPortsPage(ProgramOptionsDef& o) : COptionsPage(QStringLiteral("COM Ports"), 398), o_(o) {}
    void Create() override
    {
        auto* l = new QVBoxLayout(this);
        auto* start = new QGroupBox(QStringLiteral("At Start Up"), this);
        auto* s = new QVBoxLayout(start);
        Check(start, s, 7218, "Automatically search for and configure COM ports when Keelora starts",
              o_.CheckComPortsAtStart, [this](bool on) { o_.CheckComPortsAtStart = on; });
        l->addWidget(start);
        auto* plugged = new QGroupBox(QStringLiteral("Device plugged in"), this);
        auto* p = new QVBoxLayout(plugged);
        Check(plugged, p, 7219, "Identify and configure COM ports when plugged in after Keelora is running",
              o_.IdentifyUsbDevices, [this](bool on) { o_.IdentifyUsbDevices = on; });
        l->addWidget(plugged);
        l->addStretch();
    }
    ProgramOptionsDef& o_;
};

}  // namespace

COptionsPage::COptionsPage(const QString& title, int templateId) : CColourPropertyPage(title, nullptr, templateId)
{
    setWindowTitle(title);
}

// Builds the page once, however often it is shown or activated; a second Create would add a second
// set of controls.
void COptionsPage::EnsureCreated()
{
    if (created_) return;
    // Set before Create, so that a call that comes back here while the page is being built returns
    // at once.
    created_ = true;
    Create();
}

// Builds before the base class handles the event, so the controls exist when the page first
// appears.
void COptionsPage::showEvent(QShowEvent* event)
{
    EnsureCreated();
    CColourPropertyPage::showEvent(event);
}

// The pages keep references to copy_ and notSaved_, so both must stay in place while the pages can
// be used.
CProgramOptionsSheet::CProgramOptionsSheet(const ProgramOptionsDef& options, COnScreenClock* clock)
    : CColourPropertySheet(QStringLiteral("Program Options"), nullptr, 0), copy_(options)
{
    // Taken from the caller's options before any page can change the copy. The Ranges/Bearings
    // page is built later, possibly after another mode was picked, and still follows this one.
    const int modeInForce = options.ProgramMode;
    AddPage(new ConfigurationPage(copy_));
    AddPage(new GeneralPage(copy_));
    AddPage(new DisplayPage(copy_));
    AddPage(new ClockPage(clock));
    AddPage(new MovePage(copy_));
    AddPage(new ZoomPage(copy_));
    AddPage(new GeographicalsPage(notSaved_));
    AddPage(new UnitsPage(copy_, notSaved_));
    AddPage(new AlarmsPage(copy_));
    AddPage(new RangesPage(copy_, modeInForce));
    AddPage(new LockPage(copy_));
    AddPage(new ComPortsPage(copy_));
    resize(520, 460);
}

// Returns 1 when the dialog was accepted, and 0 on Cancel or for null options, in which case no
// dialog opens. The clock may be null.
int DoProgramOptions(ProgramOptionsDef* options, COnScreenClock* clock)
{
    if (!options) return 0;
    CProgramOptionsSheet sheet(*options, clock);
    // Every file the pages' saves could not write, with the reason.
    platform::FailedSaveRecord failures;
    const int result = sheet.exec() == QDialog::Accepted ? 1 : 0;
    // Taken as soon as the dialog has closed, so the warning below can put the files and reasons
    // next to the settings' names.
    const std::vector<platform::FailedSave> failed = failures.Take();
    // The Units and Geographicals pages save as they are changed, and keep their changes on
    // Cancel too: the user asked for these saves, so those that failed are said at every close,
    // with each file and the reason.
    if (!sheet.NotSaved().empty()) {
        std::string names;
        // Joins the names with commas and no leading one: "speed unit, distance unit".
        for (const std::string& name : sheet.NotSaved()) names += (names.empty() ? "" : ", ") + name;
        std::string text = "These settings could not be saved and keep what they held: " + names + ".";
        // Each file's line starts with its own line break, so this extra one leaves an empty line
        // between the settings and the files.
        if (!failed.empty()) text += "\n";
        for (const platform::FailedSave& file : failed) text += "\n\"" + file.path + "\": " + file.reason + ".";
        WarningMessage(text);
    }
    // The one place where the caller's options change. On Cancel the copy goes with the sheet, and
    // the caller keeps what it passed in.
    if (result == 1) *options = sheet.Copy();
    return result;
}
