#pragma once
// The symbol set of waypoints and route points: 32 chart symbols (0-31) drawn centred on a
// window point in five sizes (0 smallest to 4), the offset of a label beside a symbol, and
// the pickers and the symbol button of the waypoint and route pages.
//
// The kinds say what a symbol stands for: 14 a waypoint, 22 a waypoint in the bright half of
// its one-second flashing, 20 a route point, 23 a route point flashing. A symbol number
// outside 0-31 draws nothing; a size outside 0-4 draws at the nearest size. Kind 21 is the
// man-overboard mark, drawn whatever the symbol number, lit when the symbol argument is 1.
//
// CBuoys is also the buoy database: an array of buoy records held by value, the database's
// name (empty when none is open), the symbol size and three label switches kept in the
// settings "Buoys". A database is a file "<name>.BOY" in the Buoys folder of MyData: a count
// line, eleven lines per buoy and a closing line repeating the count, read back by position
// like every settings file and saved whole or not at all; a cut or damaged file is refused
// whole.

#include <QComboBox>
#include <cstdint>
#include <QLabel>
#include <QRect>
#include <QToolButton>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/WindowPoint.h"

class QPainter;

enum BUOYS_ID : int {
    BUOYS_WAYPOINT = 14,
    BUOYS_ROUTE_POINT = 20,
    BUOYS_MAN_OVERBOARD = 21,
    BUOYS_WAYPOINT_FLASH = 22,
    BUOYS_ROUTE_POINT_FLASH = 23,
};

// A light's characteristics: rhythm, number of flashes in a group (0 none), colour and period.
struct BuoyCharacter {
    enum Rhythm : int { kNoLight, kFixed, kFlashing, kLongFlashing, kQuick, kVeryQuick, kIsophase, kOcculting, kMorse };
    int rhythm = kNoLight;
    int group = 0;
    std::string colour;   // "W", "R", "G", "Y", "Bu"...
    double period = 0.0;  // seconds; 0 none
    std::string morse;    // the letter of a Morse light
};

// One buoy: drawn as a symbol of the set.
struct BuoyDef {
    double latitude = 0.0;  // radians, WGS 84
    double longitude = 0.0;
    std::string name;
    int symbol = 0;  // 0-31
    int size = 2;    // 0-4
    BuoyCharacter character;
    std::string comment;
};

class CBuoys {
public:
    static constexpr const char* kSettingsName = "Buoys";
    static constexpr const char* kExtension = "BOY";
    // The most buoys a database file holds; a file claiming more is refused whole. A harbour's
    // database holds hundreds, the buoyage of a whole coast some thousands: 100,000 is room
    // for every buoy of a national list.
    static constexpr int kMostBuoys = 100000;
    // The database is kept in the settings-file format but is data, with a limit of its own:
    // room for the most buoys at some 300 bytes each (a buoy takes about 200 with a short name
    // and no comment). A larger file is refused unread.
    static constexpr std::uint64_t kMostDatabaseBytes = std::uint64_t{32} << 20;
    static constexpr FileKind kDatabaseKind{
        "buoy database",
        "The program goes on without these buoys and leaves the file as it is; move it away to use "
        "a buoy database of that name again."};

    CBuoys();
    ~CBuoys();

    static constexpr int kSymbolCount = 32;

    // Draws one symbol centred on the point. On a printer's page (or with a scale other than 1)
    // the symbol is drawn in its screen pixels multiplied by `scale`, the printer's pixels per
    // screen pixel, so that it measures on paper what it measures on the screen.
    void Draw(QPainter& painter, const POINT& centre, int kind, int symbol, int size, double scale = 1.0) const;
    // The pixels Draw may change on a window's image (not a printer): the square of the
    // symbol's picture, the man-overboard mark's bounds; empty when nothing is drawn. A
    // symbol wholly covered by what is drawn after it need not be drawn.
    QRect DrawnRect(const POINT& centre, int kind, int symbol, int size) const;
    // Pixels from a symbol's centre to its label.
    int WaypointLabelOffset(int symbol, int size) const;
    // A size in pixels scaled to the symbol size (2 is the normal size).
    int AdjustSize(int pixels, int size) const;
    // Half the width of a symbol in pixels.
    int HalfSize(int size) const;
    // The name of a symbol ("Circle", "North Cardinal", ...); empty outside 0-31.
    static std::string SymbolName(int symbol);
    // A picture of a symbol for pickers and buttons.
    QPixmap SymbolImage(int symbol, int kind = BUOYS_WAYPOINT, int size = 2) const;

    // --- the buoy database ---
    // Reads the settings (symbol size, label switches, the database last open) and that
    // database; a database that cannot be read leaves none open.
    void LoadSettings();
    [[nodiscard]] bool WriteSettings() const;
    // The same, with what became of the write.
    SaveOutcome SaveSettings() const;
    // The settings file's path.
    static std::string SettingsPath();
    const std::string& GetFileName() const { return fileName_; }
    // Reads the database of that title; a title without a file yet opens an empty database of
    // that name. False, with no database open, when the file is damaged, refused by the reader
    // (past its byte limit, no regular file) or cannot be read: a file that is there is never
    // taken for a new database.
    bool ReadDatabase(std::string_view title);
    // Why the last ReadDatabase gave false, a whole message naming the file: a count past
    // kMostBuoys, a damaged buoy, a file cut short, a file that cannot be read. Empty when it
    // read, or when the reader refused the file and said so itself (past its byte limit, no
    // regular file).
    const std::string& ReadProblem() const { return readProblem_; }
    // Writes the open database; false when none is open or it could not be saved. A database
    // past its limits (kMostBuoys, kMostDatabaseBytes) is refused before anything is written,
    // said by its name, kind and figures, and the file keeps what it held.
    [[nodiscard]] bool WriteDatabase() const;
    // The same, with what became of the write (kFailed without an open database).
    SaveOutcome SaveDatabase() const;
    // Appends the buoys and writes the database. When it cannot be written (refused and said,
    // or failed) the buoys are taken out again, so that the list holds what the file holds.
    SaveOutcome AddAndWrite(std::vector<BuoyDef> more);
    // Writes the records as the database of another title, which becomes the open one; when it
    // cannot be written the open database and its file stay as they were (false).
    [[nodiscard]] bool WriteDatabaseAs(std::string_view title);
    SaveOutcome SaveDatabaseAs(std::string_view title);
    // Empties the array; the database name stays.
    void Clear()
    {
        buoys_.clear();
        follower_ = moved_ = -1;
    }
    // Closes the database: no name and no buoys.
    void CloseDatabase();
    void SetDefault(BuoyDef& buoy) const;
    void GetDefaultBuoyDatabaseName(std::string& name) const;
    // "Fl(2) R 10s", "Iso W 4s", "Mo(A) W 8s", "F G"; empty without a light.
    static std::string MakeCharacteristics(const BuoyCharacter& character);
    // The database's path; empty without a name.
    std::string DatabasePath() const;
    int GetSize() const { return static_cast<int>(buoys_.size()); }
    BuoyDef GetAt(int index) const { return buoys_.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, const BuoyDef& buoy) { buoys_.at(static_cast<std::size_t>(index)) = buoy; }
    // Appends a copy; gives its index.
    int Add(const BuoyDef& buoy);
    // Removes buoy `index`; the follower and the moved buoy below keep their buoys.
    void RemoveAt(int index);
    // The buoy the chart's add-by-mouse tool keeps under the mouse until a click places it
    // (0-based, -1 none): shown with the others, never written, so that the database never
    // holds a buoy where the mouse happened to rest. It is held by the buoy, not by its place:
    // buoys added after it (an import) leave it the follower and are written, and it stops
    // following when it leaves the array.
    void SetFollower(int index) { follower_ = index >= 0 && index < GetSize() ? index : -1; }
    int Follower() const { return follower_; }
    // The buoy the chart's move tool drags (0-based, -1 none), held by the buoy as the follower.
    void SetMoved(int index) { moved_ = index >= 0 && index < GetSize() ? index : -1; }
    int Moved() const { return moved_; }
    // The buoys a save writes: all but the one that follows the mouse.
    int StoredCount() const { return GetSize() - (follower_ >= 0 ? 1 : 0); }

    int m_symbolSize = 2;
    bool m_labelStation = true;
    bool m_labelCharacteristics = false;
    bool m_labelComment = false;

private:
    std::vector<BuoyDef> buoys_;
    std::string fileName_;
    int follower_ = -1;
    int moved_ = -1;
    std::string readProblem_;

    // Draws the man-overboard mark, lit or not.
    void DrawManOverboard(QPainter& painter, const POINT& centre, bool lit, int size) const;
    // The side of a symbol's square picture.
    int SymbolSide(int size) const;
    // Draws the symbol's shapes (for the printer, and once per picture on screen).
    void DrawShapes(QPainter& painter, const POINT& centre, int kind, int symbol, int size) const;
    // Screens draw each symbol from a picture made once per kind, symbol, size and display
    // mode: a chart window shows thousands of route points at every redraw.
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// The program's symbol set, owned for the whole run.
CBuoys& GetBuoys();

// The waypoint symbol picker: one entry per symbol with its picture and name.
class CWaypointComboBoxEx : public QComboBox {
public:
    explicit CWaypointComboBoxEx(QWidget* parent = nullptr, int kind = BUOYS_WAYPOINT);
    // Selects the symbol; -1 or a number outside the set selects nothing.
    void SetCurSel(int symbol);
    // The selected symbol number, -1 when none.
    int GetCurSel() const;
};

// The route-point symbol picker: the same entries drawn as route points.
class CRouteWaypointComboBoxEx : public CWaypointComboBoxEx {
public:
    explicit CRouteWaypointComboBoxEx(QWidget* parent = nullptr);
};

// The symbol button of the waypoint page: shows a symbol; picking one from its menu posts
// UM_CLICKED to the parent with the symbol number in wParam.
class CWaypointSymbolButton : public QToolButton {
public:
    explicit CWaypointSymbolButton(QWidget* parent = nullptr);
    void SetImage(int symbol);
    int GetImage() const { return symbol_; }
    // What picking symbol n from the menu does (also the test's way in).
    void Pick(int symbol);

private:
    int symbol_ = -1;
};

// The label that names a symbol.
class CWaypointSymbolLabel : public QLabel {
public:
    explicit CWaypointSymbolLabel(QWidget* parent = nullptr);
    void Set(int symbol);
    // The brush the label's background is painted with.
    QBrush CtlColor() const;
};
