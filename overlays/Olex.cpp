/*
 * Inflates a gzip plot file of Norwegian keyword lines, sorts what it names into numbered
 * categories, and keeps the objects, counts and display settings of one data set. ReadOlexFile
 * unpacks the text and ParseOlexText takes a title from its first line, then feeds the other lines
 * to OlexReader. The reader is a small state machine: it holds one open object and one waiting
 * point, because the lines that name or describe them come afterwards. A finished OlexImportResult
 * reaches a COlex through Adopt. Category numbers are indexes into kNames throughout, in
 * classifying, counting, settings and lists.
 */
#include "overlays/Olex.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DelimitedText.h"
#include "foundation/GZip.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr double kMinutesToRadians = 0.017453292519943 / 60.0;
// Bounds only the lines quoted in the report; unknownLineCount goes on counting past it.
constexpr std::size_t kUnknownLinesKept = 5;
constexpr long long kEmptyGzipSize = 20;

// The position is the category number. The literals returned by CategoryOfName and
// CategoryOfPointName, the order of the saved settings and the first-match searches all depend on
// it, so a name cannot be moved or inserted without changing those too.
const std::array<const char*, kOlexCategories> kNames = {
    "",                 "Pipeline",        "Safety Zone",    "Span",           "Power",
    "Umbilical",        "Anchor Cable",    "Seismic Cable",  "Fisheries Limit", "Line Other",
    "Cable In Use",     "Telecomms",       "",               "Wind Turbine",   "Electrical Inst.",
    "Met. Mast",        "Wave Park",       "Platform",       "Pipe Junction",  "Suspended Well",
    "Well Active",      "Buoy",            "FPSO",           "FSO",            "Manifold",
    "Anchor Pile",      "Anchor",          "Protective Struct", "Plough Berm", "Valve",
    "T Piece",          "Spool Piece",     "Riser Base",     "Pig Launcher",   "Anode Assembly",
    "Template",         "Rock Dump",       "Debris",         "Wreck",          "Subsea Obs",
    "Seabed Fastener",  "Towhead",         "Other Feature",  "Label Span",     "Label Safety Z.."};

// Lower-cases ASCII letters only: the files' Windows-1252 letters (ø, å) are matched as the
// bytes they are.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The category names lower-cased once, for the classification of every object and point name.
const std::array<std::string, kOlexCategories>& LowerNames()
{
    // A function-local static is built once, on the first call, even if two threads arrive
    // together.
    static const auto names = [] {
        std::array<std::string, kOlexCategories> lower;
        for (std::size_t c = 0; c < lower.size(); ++c)
            lower[c] = Lower(kNames[c]);
        return lower;
    }();
    return names;
}

// Compares characters directly, so a Windows-1252 letter, negative where char is signed, never
// reaches a ctype function, for which such a value is undefined.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, valid only as long as that text; a text of nothing but
// blanks gives an empty view.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Tests a prefix, not a whole word. The space inside the keyword "Rute " is what keeps a
// "Rutetype" line from starting a new object.
bool StartsNoCase(std::string_view line, std::string_view keyword)
{
    return line.size() >= keyword.size() && EqualsNoCase(line.substr(0, keyword.size()), keyword);
}

bool Contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

std::string RemoveQuotes(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '"')
            out.push_back(c);
    return out;
}

// The category of a named object: "boundary" first, then the first line category whose name
// the object's name holds.
int CategoryOfName(std::string_view name)
{
    const std::string lower = Lower(name);
    if (Contains(lower, "boundary"))
        return 8;
    // The lowest number wins when several names fit: "Power umbilical" holds both "power" (4) and
    // "umbilical" (5) and becomes 4.
    for (int c = 1; c <= 11; ++c)
        if (Contains(lower, LowerNames()[static_cast<std::size_t>(c)]))
            return c;
    return 0;
}

// These four phrases are tested first, in exact case, because the table's wording would not find
// them: "electrical installation" does not hold "electrical inst.", for one. The other names go
// through the table.
int CategoryOfPointName(std::string_view name)
{
    if (Contains(name, "Dangerous Pipeline Span"))
        return 43;
    if (Contains(name, "Safety Zone Centre"))
        return 44;
    if (Contains(name, "Fixed Surface Electrical Installation"))
        return 14;
    if (Contains(name, "Meteorological Mast"))
        return 15;
    const std::string lower = Lower(name);
    // Table order matters here: "Anchor Pile" (25) stands before "Anchor" (26), so "Anchor pile 3"
    // becomes 25. In the reverse order the shorter name would take it.
    for (int c = 13; c <= 44; ++c)
        if (Contains(lower, LowerNames()[static_cast<std::size_t>(c)]))
            return c;
    return 0;
}

// The reading state of one import.
class OlexReader {
public:
    // The reader writes straight into the result, which must outlive it.
    explicit OlexReader(OlexImportResult& result) : result_(result) {}

    // Takes one line and tries the keywords in turn; a line that matches none is a point if it
    // begins with two valid coordinates, and otherwise is counted as unknown. Type, colour, name
    // and text lines carry no reference of their own: they apply to the current object or the
    // latest point, so the order of lines is significant.
    void Line(std::string_view raw)
    {
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            if (open_) {
                if (pending_)
                    AppendPending();
                Close();
            }
            pending_ = false;
        } else if (StartsNoCase(line, "Rute ")) {
            object_ = OlexDef{};
            open_ = true;
            // Forgets the object closed before, so that Current can mean only the new one.
            closedIndex_ = kNone;
            const std::string_view rest = Trim(line.substr(5));
            if (EqualsNoCase(rest, "uten navn")) {
                object_.unnamed = true;
            } else {
                object_.name = std::string(rest);
                object_.category = CategoryOfName(object_.name);
                // A named object is counted even when no category fits, under number 0. An object
                // "uten navn" waits for the names of its points.
                ++result_.counts[object_.category];
            }
        } else if (StartsNoCase(line, "Rutetype")) {
            if (OlexDef* object = Current()) {
                const std::string_view rest = Trim(line.substr(8));
                // An object without a Rutetype line keeps the default kMarks; a type other than
                // these two words becomes kOther.
                object->type = EqualsNoCase(rest, "Areal") ? OlexDef::kArea
                               : EqualsNoCase(rest, "Linje") ? OlexDef::kLine
                                                              : OlexDef::kOther;
            }
        } else if (StartsNoCase(line, "Linjefarge")) {
            if (OlexDef* object = Current())
                object->colour = GetOlexColour(line.substr(10));
        } else if (StartsNoCase(line, "Navn")) {
            if (havePoint_) {
                point_.name = std::string(Trim(line.substr(4)));
                OlexDef* object = Current();
                if (object && object->unnamed) {
                    // Each point name classifies an unnamed object anew, so the last one decides
                    // its category, while counts gains one for each name that fits a category.
                    const int category = CategoryOfPointName(point_.name);
                    object->category = category;
                    if (category != 0)
                        ++result_.counts[category];
                }
            }
        } else if (StartsNoCase(line, "MTekst")) {
            if (havePoint_)
                Texts(line);
        } else if (StartsNoCase(line, "Fikspos")) {
            // Withdraws the waiting point: with pending_ cleared, it is not appended to an object.
            pending_ = false;
        } else if (line.find(' ') == std::string_view::npos || !IsPointLine(line)) {
            // A keyword this reader does not know ("Plottsett 8", "Ikon Brunsirkel") is no
            // point: read as one it came out at the no-value marker, some 3e306 degrees north.
            ++result_.unknownLineCount;
            if (result_.unknownLines.size() < kUnknownLinesKept)
                result_.unknownLines.emplace_back(line);
        } else {
            Point(line);
        }
    }

    // Needed for a text that ends without an empty line: the last point and the last object would
    // otherwise stay in the reader and be lost.
    void End()
    {
        if (pending_)
            AppendPending();
        if (open_)
            Close();
        pending_ = false;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The last object started: the open one, or the one an empty line already handed to the
    // result (later type, colour and point lines still apply to it); null before the first.
    OlexDef* Current()
    {
        if (open_)
            return &object_;
        // Kept as an index because push_back in Close may move the vector's elements. The pointer
        // returned here is likewise good only until the next Close.
        return closedIndex_ != kNone ? &result_.objects[closedIndex_] : nullptr;
    }

    // Call only while an object is open. The member is reset after the move, since a moved-from
    // object has no dependable contents.
    void Close()
    {
        result_.objects.push_back(std::move(object_));
        closedIndex_ = result_.objects.size() - 1;
        object_ = OlexDef{};
        open_ = false;
    }

    // Copies the point into the current object; one read before the first "Rute " line has no
    // object and is dropped. Point_ itself stays filled.
    void AppendPending()
    {
        pending_ = false;
        if (OlexDef* object = Current())
            object->points.push_back(point_);
    }

    void Texts(std::string_view line)
    {
        // The text proper begins at the tenth character. From MTekst 0 "Depth: 120 m" this leaves
        // the quoted part, and the steps below reduce it to 120 m.
        const std::string_view rest = line.size() > 9 ? Trim(line.substr(9)) : std::string_view{};
        if (Contains(rest, "Dangerous Pipeline Span"))
            point_.texts.emplace_back("Dangerous Pipeline Span");
        const std::string plain = RemoveQuotes(rest);
        const auto colon = plain.find(':');
        // Skips the colon and the character after it. The size test is needed because substr
        // throws when asked to start past the end, as it would for "Depth:"; that gives an empty
        // text instead. A text without a colon adds nothing here.
        if (colon != std::string::npos)
            point_.texts.push_back(colon + 2 <= plain.size() ? plain.substr(colon + 2) : std::string{});
    }

    // A point line begins with its latitude and longitude in minutes of arc, within the
    // poles and the date line.
    static bool IsPointLine(std::string_view line)
    {
        double values[2] = {0, 0};
        for (double& value : values) {
            line = Trim(line);
            const std::size_t end = line.find_first_of(" \t");
            // Copied because strtod needs a terminated string, which a view does not promise.
            const std::string field(line.substr(0, end));
            if (field.empty())
                return false;
            char* stop = nullptr;
            value = std::strtod(field.c_str(), &stop);
            // The whole field must be a number, so "12abc" fails; isfinite turns away "nan", "inf"
            // and values that overflow.
            if (stop != field.c_str() + field.size() || !std::isfinite(value))
                return false;
            line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
        }
        // In minutes the limits are 5400 and 10800: "3748.2 369" passes as 62.47 and 6.15 degrees.
        return std::fabs(values[0]) <= 90.0 * 60.0 && std::fabs(values[1]) <= 180.0 * 60.0;
    }

    // Starts a new point and first hands over the one before it, whose name and text lines are now
    // complete.
    void Point(std::string_view line)
    {
        if (pending_)
            AppendPending();
        std::string fields(line);
        std::replace(fields.begin(), fields.end(), ' ', ',');
        CDelimitedText text;
        text.SetText(fields);
        // Clears the name and texts of the previous point, which would otherwise carry over.
        point_ = OlexDataDef{};
        point_.latitude = text.ReadDouble() * kMinutesToRadians;
        point_.longitude = text.ReadDouble() * kMinutesToRadians;
        // The third number (a time) is not used; what follows it names colour and symbol.
        std::size_t at = 0;
        // Steps past three commas. "3748.2,369,0,Gulsirkel" leaves "Gulsirkel", which gives yellow
        // and symbol 7; with fewer fields the words are empty and the defaults apply.
        for (int commas = 0; commas < 3 && at != std::string::npos; ++commas) {
            at = fields.find(',', at);
            if (at != std::string::npos)
                ++at;
        }
        const std::string_view words = at == std::string::npos ? std::string_view{} : std::string_view(fields).substr(at);
        point_.colour = GetOlexColour(words);
        point_.symbol = GetOlexSymbol(words);
        havePoint_ = true;
        pending_ = true;
    }

    OlexImportResult& result_;
    OlexDef object_;
    std::size_t closedIndex_ = kNone;
    bool open_ = false;
    OlexDataDef point_;
    // Set by the first point and not cleared again; until then name and text lines are ignored.
    bool havePoint_ = false;
    // True while point_ has been read but not yet added to an object.
    bool pending_ = false;
};

}  // namespace

const std::array<const char*, kOlexCategories>& OlexCategoryNames() { return kNames; }

int GetOlexSymbol(std::string_view text)
{
    const std::string lower = Lower(text);
    if (Contains(lower, "kryss"))
        return 2;
    if (Contains(lower, "sirkel"))
        return 7;
    if (Contains(lower, "pyramide"))
        return 9;
    if (Contains(lower, "garnstart"))
        return 5;
    // Written as Windows-1252 bytes; the same word in UTF-8 has other bytes and does not match.
    if (Contains(lower, "sp\xF8rsm\xE5l"))
        return 4;
    return 11;
}

std::uint32_t GetOlexColour(std::string_view text)
{
    const std::string lower = Lower(Trim(text));
    // The literal is split because a hex escape takes every hex digit that follows, and "d" is
    // one.
    if (Contains(lower, "r\xF8" "d") || Contains(lower, "rod"))
        return 0x0000FF;
    if (Contains(lower, "bl\xE5"))
        return 0xFF0000;
    if (Contains(lower, "lilla"))
        return 0xFF00FF;
    if (Contains(lower, "gr\xF8nn"))
        return 0x00FF00;
    if (Contains(lower, "gul"))
        return 0x00FFFF;
    if (Contains(lower, "brun"))
        return 0x008080;
    if (Contains(lower, "svart"))
        return 0;
    // With no colour word, the symbol 4 is black and the others red.
    return GetOlexSymbol(text) == 4 ? 0 : 0x0000FF;
}

void ParseOlexText(std::string_view text, OlexImportResult& result,
                   const std::function<void(std::size_t, std::size_t)>& progress,
                   const std::function<bool()>& stop)
{
    const std::size_t length = text.size();
    std::size_t position = 0;
    // Gives the next line as a view into the text, without its line end; a final newline yields no
    // extra empty line.
    auto nextLine = [&](std::string_view& line) {
        if (position >= length)
            return false;
        const std::size_t end = text.find('\n', position);
        const std::size_t stopAt = end == std::string_view::npos ? length : end;
        line = text.substr(position, stopAt - position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        position = end == std::string_view::npos ? length : end + 1;
        return true;
    };

    std::string_view line;
    // The first line is used up here and never reaches the reader. If it is empty or absent,
    // nothing is parsed or reported.
    if (!nextLine(line) || line.empty())
        return;
    const auto underscore = line.find('_');
    if (underscore != std::string_view::npos) {
        // From a first line a_"North Sea" the title is North Sea.
        result.title = RemoveQuotes(line.substr(underscore + 1));
        result.titleFound = true;
    }
    if (progress)
        progress(0, length);

    OlexReader reader(result);
    // Progress goes out when the position has moved by a thousandth of the text or more, so a
    // file of a million lines does not flood the receiver.
    const std::size_t step = std::max<std::size_t>(length / 1000, 1);
    std::size_t lastReported = 0;
    std::size_t lines = 0;
    while (nextLine(line)) {
        // Asked once in 1024 lines. Leaving here passes over End, so an object still open is not
        // in the result.
        if (stop && (++lines & 0x3FF) == 0 && stop())
            return;
        if (progress && position - lastReported >= step) {
            progress(position, length);
            lastReported = position;
        }
        reader.Line(line);
    }
    reader.End();
    // Brings the receiver to the full length unless the last report was already there.
    if (progress && lastReported != length)
        progress(length, length);
}

bool ReadOlexFile(const std::string& path, OlexImportResult& result,
                  const std::function<void(std::size_t, std::size_t)>& progress,
                  const std::function<bool()>& stop)
{
    result.path = path;
    CGZip zip;
    zip.SetContentLimit(kMostOlexPlotBytes);
    zip.SetFileKind(kOlexPlotFile);
    if (!zip.Open(path, GZIP_READ)) {
        // A file refused for its size has been named by its refusal already.
        if (!zip.Refused())
            result.error = "Cannot open " + path;
        return false;
    }
    std::string text;
    const bool read = zip.ReadAllText(text);
    const std::string why = zip.LastError();
    const long long compressedSize = zip.FileLength();
    zip.Close();
    // Set before the read is judged, so an empty or damaged file also counts as opened, and Adopt
    // does not turn it away.
    result.opened = true;
    if (!read) {
        // Nothing came out: a file holding only an empty stream (a gzip header and trailer
        // take 20 bytes) is an empty plot file; anything larger is damaged.
        if (why.empty() && compressedSize <= kEmptyGzipSize)
            return true;
        result.error = why.empty() ? "The file " + path + " is damaged and could not be decompressed" : why;
        return false;
    }
    ParseOlexText(text, result, progress, stop);
    // Also true when stop ended the parsing early; the caller has to ask its own stop condition.
    return true;
}

// ---- COlex ---------------------------------------------------------------------------------

COlex::COlex()
{
    for (int c = 0; c < kOlexCategories; ++c)
        categories[c].name = kNames[c];
}

void COlex::RemoveAll()
{
    title.clear();
    filePath.clear();
    for (OlexCategory& c : categories)
        c.count = 0;
    objects.clear();
    // Both are indexes into what was just emptied.
    selectedObject = selectedPoint = -1;
}

// The pointer leads into objects, so it must not be kept across Adopt or RemoveAll.
const OlexDef* COlex::GetShownObject(int index) const
{
    if (index < 0 || index >= static_cast<int>(objects.size()))
        return nullptr;
    const OlexDef& object = objects[static_cast<std::size_t>(index)];
    return categories[static_cast<std::size_t>(object.category)].shown ? &object : nullptr;
}

void COlex::Adopt(OlexImportResult&& result)
{
    // A file that could not be opened (refused for its size, or missing) brings nothing: what
    // was imported before stays counted. A text parsed without a file names no path.
    if (!result.path.empty() && !result.opened)
        return;
    for (int c = 0; c < kOlexCategories; ++c)
        categories[c].count = result.counts[c];
    if (result.titleFound)
        title = std::move(result.title);
    // Appending leaves the indexes of held objects as they were, so a selection stays on its
    // object.
    objects.insert(objects.end(), std::make_move_iterator(result.objects.begin()),
                   std::make_move_iterator(result.objects.end()));
    result.objects.clear();
}

void COlex::LoadSettings(std::string_view settingsName)
{
    name = std::string(settingsName);
    CConfigFile config;
    if (!config.OpenForRead(name)) {
        filePath.clear();
        showInfo = false;
        for (OlexCategory& c : categories)
            c.shown = false;
        return;
    }
    // Values are read by position, with no names given: path, info flag, then one flag per
    // category. SaveSettings must write them in this same order.
    filePath = config.ReadText();
    showInfo = config.ReadBool(false);
    for (OlexCategory& c : categories)
        c.shown = config.ReadInt(0) != 0;
}

void COlex::SaveSettings() const
{
    CConfigFile config;
    if (!OpenSettings(config, name))
        return;
    config.WriteText("File Path", filePath);
    config.WriteBool("Show Info", showInfo);
    for (const OlexCategory& c : categories)
        config.WriteBool(c.name, c.shown);
    CloseSettings(config);
}

// With two rows to a list, two lists and counts in 1, 3, 8, 21 and 26, the result is {1, 3} and
// {8, 21}; 26 is left out. The outer vector has `lists` entries even when some stay empty, and
// `lists` must not be negative.
std::vector<std::vector<int>> OlexCategoryRows(const COlex& olex, int rowsPerList, int lists)
{
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(lists));
    std::size_t list = 0;
    for (int c = 0; c < kOlexCategories && list < rows.size(); ++c) {
        if (olex.categories[static_cast<std::size_t>(c)].count <= 0)
            continue;
        rows[list].push_back(c);
        if (static_cast<int>(rows[list].size()) == rowsPerList)
            ++list;
    }
    return rows;
}

std::string OlexUnknownLinesText(const OlexImportResult& result)
{
    if (result.unknownLineCount == 0)
        return {};
    std::string text = std::to_string(result.unknownLineCount) + " line(s) of " + result.path +
                       " could not be read and were skipped:";
    for (const std::string& line : result.unknownLines)
        text += "\nREAD" + line;
    // Seven unknown lines show as five and then "...".
    if (result.unknownLineCount > static_cast<int>(result.unknownLines.size()))
        text += "\n...";
    return text;
}
