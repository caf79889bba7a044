#pragma once
// The navigation console's content without any window: nine groups of named rows, each row's
// value text, visibility and alarm colour, each group's caption, visibility and the last
// refresh signal. The row updaters write here; the console pane shows it in its property
// grid. Row and group numbers are fixed when the layout is built.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CTimeout;

enum class ConsoleItemKind : std::uint8_t {
    Text,    // one text value
    Number,  // one number, formatted "%7.2lf"
    Dual,    // two values, each with its own name and suffix
    Colour,  // text shown in the error or warning colour
    Button,  // a button whose press is reported with the row's data value
};

enum class ConsoleColour : std::uint8_t { None, Error, Warning };

// The own vessel's source a row's value is computed from. While that source is lost (its
// device's IsLost: it delivered data once and has been silent for longer than its interval,
// or, for the fix, the receiver says it has no fix after it had one) the row shows "n/a"
// in the error colour, whatever its updater writes, until the source is back.
enum class ConsoleSource : std::uint8_t { None, Fix, Heading, Depth };

// How a group was last refreshed: Trigger for good data, Warning for a GPS without a fix.
enum class ConsoleSignal : std::uint8_t { None, Trigger, Warning };

struct ConsoleRow {
    std::string caption;
    ConsoleItemKind kind = ConsoleItemKind::Text;
    std::string text;        // the first (or only) value as shown
    std::string secondName;  // Dual: the second value's name ("" unnamed)
    std::string secondText;  // Dual: the second value as shown
    bool visible = true;
    ConsoleColour colour = ConsoleColour::None;
    std::string buttonText;  // Button only
    int data = 0;            // Button only: reported when pressed
    ConsoleSource source = ConsoleSource::None;  // fixed by the layout
};

struct ConsoleGroup {
    std::string caption;
    bool visible = true;
    // Error while the group's source has gone silent for longer than its interval.
    ConsoleColour captionColour = ConsoleColour::None;
    std::vector<ConsoleRow> rows;
    ConsoleSignal lastSignal = ConsoleSignal::None;
    std::uint32_t signalCount = 0;  // grows by one per signal, so a view sees every refresh
};

// Group numbers.
enum ConsoleGroupIndex : int {
    kConsoleGps = 0,
    kConsoleGyro = 1,
    kConsoleEchoSounder = 2,
    kConsoleTidalStream = 3,
    kConsoleCursor = 4,
    kConsoleWaypoint = 5,
    kConsoleTender = 6,
    kConsoleAis = 7,
    kConsoleAlarms = 8,
    kConsoleGroupCount = 9,
};

// The data value of the alarm group's "Deactvate Waypoint" button.
inline constexpr int kDeactivateWaypointData = 2;

class CConsoleGrid {
public:
    // The fixed layout: groups 0 to 7 hidden, the alarm group "NO ALARMS" shown; the rows
    // marked hidden in the layout start hidden; every value is empty until an updater sets it.
    CConsoleGrid();

    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const ConsoleGroup& Group(int g) const { return groups_.at(static_cast<std::size_t>(g)); }
    const ConsoleRow& Row(int g, int r) const { return Group(g).rows.at(static_cast<std::size_t>(r)); }

    // The devices whose time-outs say whether each source is lost (any may be null: never
    // lost). Lent by the owner of the devices, which outlives the grid.
    void WatchSources(const CTimeout* fix, const CTimeout* heading, const CTimeout* depth);
    // Whether the source is lost now, as its device says. Every write to a row computed from
    // the source asks first: the first write after the source is lost turns every row of the
    // source to "n/a" in the error colour, and the first after it is back gives those rows
    // their ordinary colour again for their updaters' values.
    bool IsSourceLost(ConsoleSource source) const;

    void ShowGroup(int g, bool show) { MutableGroup(g).visible = show; }
    void SetGroupCaption(int g, std::string caption) { MutableGroup(g).caption = std::move(caption); }
    void SetGroupColour(int g, ConsoleColour colour) { MutableGroup(g).captionColour = colour; }
    void ShowRow(int g, int r, bool show) { MutableRow(g, r).visible = show; }
    // Shows or hides rows first..last.
    void ShowRows(int g, int first, int last, bool show);
    void SetRowCaption(int g, int r, std::string caption) { MutableRow(g, r).caption = std::move(caption); }
    void SetText(int g, int r, std::string text);
    void SetTexts(int g, int r, std::string first, std::string second);
    void SetColour(int g, int r, ConsoleColour colour);
    // Sets the text and shows the row.
    void ShowText(int g, int r, std::string text);
    // Shows a value known now in the ordinary colour, or "n/a" in the error colour for one
    // that is not known (as a lost source's rows show), for rows whose value may be unknown
    // while their source is not lost.
    void ShowValue(int g, int r, std::string text);
    void ShowNotAvailable(int g, int r);
    void Trigger(int g) { Signal(g, ConsoleSignal::Trigger); }
    void Warning(int g) { Signal(g, ConsoleSignal::Warning); }

    // The row with a button of this data value; false when none.
    bool FindButton(int data, int& g, int& r) const;

private:
    ConsoleGroup& MutableGroup(int g) { return groups_.at(static_cast<std::size_t>(g)); }
    // The row to write, after its source's state has been taken; null while the source is
    // lost (the row then shows "n/a" and takes no value or colour).
    ConsoleRow* WritableRow(int g, int r);
    ConsoleRow& MutableRow(int g, int r) { return MutableGroup(g).rows.at(static_cast<std::size_t>(r)); }
    void Signal(int g, ConsoleSignal signal);
    // Turns the source's rows to "n/a" (lost) or back to their ordinary colour.
    void TakeSourceState(ConsoleSource source);

    std::vector<ConsoleGroup> groups_;
    static constexpr std::size_t kSourceCount = 4;
    std::array<const CTimeout*, kSourceCount> sourceDevices_{};
    std::array<bool, kSourceCount> sourceLost_{};
};

// "%7.2lf" of a number item.
std::string FormatConsoleNumber(double value);
