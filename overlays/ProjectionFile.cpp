/*
 * Reads the WKT text of a .prj file beside a shape file and sets up a datum, a grid and unit
 * factors from it. ReadProjectionText finds the file and flattens it to one line; ParseWkt has
 * WktScanner build a tree of WktNode entries, then looks up the geographic system, projection and
 * parameters in that tree. Values are gathered in locals and checked first, and the caller's
 * objects are written only once the whole description has been accepted. Transverse Mercator,
 * Mercator and Lambert conformal conic are the projections handled; others end with an error text.
 */
#include "overlays/ProjectionFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "platform/Files.h"

namespace {

constexpr double kDegToRad = 0.017453292519943;
// Bounds the recursion of ParseNode, so that a text of nothing but opening brackets cannot exhaust
// the stack. The root is depth 0, so depth 16 is still accepted.
constexpr std::size_t kMaxDepth = 16;
constexpr std::size_t kMaxText = kMostProjectionFileBytes;

// One bracketed entry: KEYWORD["name", numbers or nested entries ...].
struct WktNode {
    // Stored in upper case by the scanner, so Child can compare exactly if its key is upper case.
    std::string keyword;
    // Set only when the first item is quoted; otherwise it stays empty and later quoted values go
    // to texts.
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> texts;  // quoted values after the name
    std::vector<WktNode> children;

    // Looks at direct children only and returns the first match, or null. The pointer is into this
    // node's vector, so it lasts only as long as the node is unchanged.
    const WktNode* Child(std::string_view key) const
    {
        for (const WktNode& c : children)
            if (c.keyword == key)
                return &c;
        return nullptr;
    }
};

// A recursive descent parser with one cursor, at_, shared by its methods. Each moves the cursor
// past what it accepted. It holds a view, so the text has to outlive the scanner.
class WktScanner {
public:
    explicit WktScanner(std::string_view text) : text_(text) {}

    bool ParseRoot(WktNode& node, std::string& error)
    {
        if (!ParseNode(node, 0)) {
            error = error_.empty() ? "the text is not WKT" : error_;
            return false;
        }
        SkipBlanks();
        if (at_ != text_.size()) {
            error = "text after the end of the WKT";
            return false;
        }
        return true;
    }

private:
    void SkipBlanks()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    // Keeps the first message, which is the one nearest the cause, and adds the cursor position
    // counted from 1. It returns false so that callers can write return Fail(...).
    bool Fail(const std::string& what)
    {
        if (error_.empty())
            error_ = what + " at character " + std::to_string(at_ + 1);
        return false;
    }

    // On success the cursor stands just past the closing bracket. At least one item is required,
    // and one after each comma: both UNIT[] and UNIT["m",1,] fail as an unexpected "]".
    bool ParseNode(WktNode& node, std::size_t depth)
    {
        if (depth > kMaxDepth)
            return Fail("entries nested too deeply");
        SkipBlanks();
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        if (at_ == start)
            return Fail("a keyword is missing");
        node.keyword.assign(text_.substr(start, at_ - start));
        std::transform(node.keyword.begin(), node.keyword.end(), node.keyword.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        SkipBlanks();
        if (at_ >= text_.size() || (text_[at_] != '[' && text_[at_] != '('))
            return Fail("\"[\" is missing after " + node.keyword);
        // WKT allows either bracket style, but an entry has to close with the kind it opened with.
        const char close = text_[at_] == '[' ? ']' : ')';
        ++at_;
        bool first = true;
        for (;;) {
            SkipBlanks();
            if (at_ >= text_.size())
                return Fail("the text ends inside " + node.keyword);
            const char c = text_[at_];
            if (c == '"') {
                std::string value;
                if (!ParseQuoted(value))
                    return false;
                if (first)
                    node.name = std::move(value);
                else
                    node.texts.push_back(std::move(value));
            } else if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
                double value = 0;
                if (!ParseNumber(value))
                    return false;
                node.numbers.push_back(value);
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                // A nested entry, or a bare word (an axis direction such as NORTH).
                std::size_t look = at_;
                while (look < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[look])) || text_[look] == '_'))
                    ++look;
                std::size_t after = look;
                while (after < text_.size() && std::isspace(static_cast<unsigned char>(text_[after])))
                    ++after;
                if (after < text_.size() && (text_[after] == '[' || text_[after] == '(')) {
                    node.children.emplace_back();
                    // The reference to back() stays valid during the recursion, because the nested
                    // call appends to the new child's own vector and not to this one.
                    if (!ParseNode(node.children.back(), depth + 1))
                        return false;
                } else {
                    node.texts.emplace_back(text_.substr(at_, look - at_));
                    at_ = look;
                }
            } else {
                return Fail("unexpected \"" + std::string(1, c) + "\" in " + node.keyword);
            }
            first = false;
            SkipBlanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == close) {
                ++at_;
                return true;
            }
            return Fail("\",\" or \"" + std::string(1, close) + "\" expected in " + node.keyword);
        }
    }

    // Expects the cursor on the opening quote. The text "a""b" yields a"b, and the cursor ends
    // after the closing quote.
    bool ParseQuoted(std::string& value)
    {
        ++at_;
        for (;;) {
            if (at_ >= text_.size())
                return Fail("a quoted name is not closed");
            if (text_[at_] == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {  // "" stands for one quote
                    value += '"';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return true;
            }
            value += text_[at_++];
        }
    }

    bool ParseNumber(double& value)
    {
        std::size_t start = at_;
        // from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
        if (text_[at_] == '+')
            start = ++at_;
        const char* begin = text_.data() + start;
        // from_chars ignores the locale, so the decimal point is read the same under every
        // language setting. It also understands words such as -inf, which the finite check
        // rejects; 1e999 fails as out of range.
        const auto [end, ec] = std::from_chars(begin, text_.data() + text_.size(), value);
        if (ec != std::errc() || !std::isfinite(value))
            return Fail("a number cannot be read");
        at_ = static_cast<std::size_t>(end - text_.data());
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

// Names in .prj files often use underscores for spaces: "British_National_Grid" becomes "British
// National Grid" for display.
std::string Blanked(std::string text)
{
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal is given no end for b. The casts matter too:
    // tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           }) != text.end();
}

// What the geographic system says, before anything is applied.
struct GeographicPart {
    std::string datumName;
    std::string ellipsoidName;
    double a = 0, inverseFlattening = 0;
    // Radians per angular unit, used for the projection parameters but not for the prime meridian.
    double angular = kDegToRad;
    double primeMeridian = 0;  // degrees east of Greenwich, whatever the angular unit
};

// Collects and checks the GEOGCS entry without touching the datum or grid. DATUM and an ellipsoid
// with two numbers are required; without a UNIT the angle is in degrees, and without a PRIMEM
// longitudes count from Greenwich.
bool ReadGeographic(const WktNode& g, GeographicPart& out, std::string& error)
{
    out.datumName = g.name;
    const WktNode* datum = g.Child("DATUM");
    const WktNode* spheroid = datum ? datum->Child("SPHEROID") : nullptr;
    if (!spheroid)
        spheroid = datum ? datum->Child("ELLIPSOID") : nullptr;
    if (!datum || !spheroid || spheroid->numbers.size() < 2) {
        error = "the geographic system has no datum with an ellipsoid";
        return false;
    }
    // ESRI puts "D_" before datum names: "D_WGS_1984" becomes "WGS_1984". Searching from position
    // 0 only matches it as a prefix.
    out.datumName = datum->name.rfind("D_", 0) == 0 ? datum->name.substr(2) : datum->name;
    out.ellipsoidName = spheroid->name;
    out.a = spheroid->numbers[0];
    out.inverseFlattening = spheroid->numbers[1];
    // Earth-sized axes only; 1/f 0 is a sphere, anything below 1 is no ellipsoid.
    if (!(out.a > 6.0e6 && out.a < 7.0e6) || (out.inverseFlattening != 0 && out.inverseFlattening < 1)) {
        error = "the ellipsoid \"" + spheroid->name + "\" has axes that describe no ellipsoid of the earth";
        return false;
    }
    if (const WktNode* unit = g.Child("UNIT"); unit && !unit->numbers.empty()) {
        const double radians = unit->numbers[0];
        if (!(radians > 0 && radians < 1)) {
            error = "the angular unit \"" + unit->name + "\" cannot be used";
            return false;
        }
        // The degree as files write it keeps the program's own factor.
        if (std::fabs(radians - kDegToRad) > 1e-12)
            out.angular = radians;
    }
    if (const WktNode* primem = g.Child("PRIMEM"); primem && !primem->numbers.empty())
        out.primeMeridian = primem->numbers[0];
    return true;
}

// The first PARAMETER of that name with a number wins, whatever its case. The flag is only ever
// set to true, so callers start it at false; it tells a missing parameter from one written with
// the default value.
double Parameter(const WktNode& root, std::string_view name, double def, bool* found = nullptr)
{
    for (const WktNode& c : root.children) {
        if (c.keyword == "PARAMETER" && EqualsNoCase(c.name, name) && !c.numbers.empty()) {
            if (found)
                *found = true;
            return c.numbers[0];
        }
    }
    return def;
}

// The name, remark, file title and EPSG code are replaced along with the axes, so the previous
// ellipsoid's identity does not stay attached to new values.
void ApplyEllipsoid(CSpheroid& s, const GeographicPart& g, bool sphere)
{
    s.m_name = Blanked(g.ellipsoidName);
    s.m_remark.clear();
    s.m_fileTitle.clear();
    s.m_epsgCode = 0;
    s.m_a = g.a;
    s.m_invF = sphere ? 0 : g.inverseFlattening;
    // An inverse flattening of 0 stands for a sphere and would otherwise be divided by. For a =
    // 6378137 and 298.257223563 the minor axis comes to about 6356752.314.
    s.m_b = s.m_invF == 0 ? g.a : (1 - 1 / s.m_invF) * g.a;
    s.ComputeConstants();
}

}  // namespace

// On failure the result is false with a reason in error, and datum, grid, units and geographic are
// left as they were. Both successful paths apply their values only after their last check.
bool ParseWkt(CDatum& datum, CGrid& grid, std::string_view wkt, std::uint8_t& geographic, WktUnits& units,
              std::string& error)
{
    error.clear();
    if (wkt.size() > kMaxText) {
        error = "the projection text is too long";
        return false;
    }
    WktNode root;
    if (!WktScanner(wkt).ParseRoot(root, error))
        return false;
    // The ellipsoid belongs to the grid, so changing it through this pointer changes what the grid
    // works with.
    CSpheroid* spheroid = grid.GetSpheroid();
    if (!spheroid) {
        error = "the grid has no ellipsoid";
        return false;
    }

    GeographicPart g;
    // A plain geographic system sets the ellipsoid, datum name and units but leaves the grid's
    // projection fields alone; geographic = 1 tells the caller that coordinates are angles.
    if (root.keyword == "GEOGCS") {
        if (!ReadGeographic(root, g, error))
            return false;
        ApplyEllipsoid(*spheroid, g, false);
        datum.m_Description = Blanked(g.datumName);
        units.angular = g.angular;
        units.linear = 1;
        units.primeMeridian = g.primeMeridian * kDegToRad;
        geographic = 1;
        return true;
    }
    if (root.keyword != "PROJCS") {
        error = "a coordinate system of the kind " + root.keyword + " is not supported";
        return false;
    }
    const WktNode* geog = root.Child("GEOGCS");
    const WktNode* projection = root.Child("PROJECTION");
    if (!geog || !projection) {
        error = "the projected system lacks its geographic system or its projection";
        return false;
    }
    if (!ReadGeographic(*geog, g, error))
        return false;
    double linear = 1;
    // Child does not descend, so this is the projected system's own length unit and not the
    // angular UNIT inside GEOGCS.
    if (const WktNode* unit = root.Child("UNIT"); unit && !unit->numbers.empty()) {
        linear = unit->numbers[0];
        if (!(linear > 0)) {
            error = "the linear unit \"" + unit->name + "\" cannot be used";
            return false;
        }
    }

    const std::string& method = projection->name;
    const double toRadians = g.angular;
    // GDAL and ESRI write the prime meridian in degrees even beside a unit of grads.
    const double primeMeridian = g.primeMeridian * kDegToRad;
    // Parameters are written in the geographic system's angular unit and the linear unit.
    bool haveScale = false, haveParallel1 = false, haveParallel2 = false, haveOrigin = false;
    // Offsets are scaled to metres: a false easting of 2000000 with a unit of 0.3048 becomes
    // 609600.
    const double falseEasting = Parameter(root, "False_Easting", 0) * linear;
    const double falseNorthing = Parameter(root, "False_Northing", 0) * linear;
    // Central_Meridian is preferred, then Longitude_Of_Origin, then 0. Adding the prime meridian
    // makes the result count from Greenwich: 0 in a system based on Paris, 2.33722917 degrees
    // east, gives that longitude.
    const double centralMeridian = Parameter(root, "Central_Meridian", Parameter(root, "Longitude_Of_Origin", 0)) * toRadians + primeMeridian;
    const double scale = Parameter(root, "Scale_Factor", 1, &haveScale);
    const double latOrigin = Parameter(root, "Latitude_Of_Origin", 0, &haveOrigin) * toRadians;
    const double parallel1 = Parameter(root, "Standard_Parallel_1", 0, &haveParallel1) * toRadians;
    const double parallel2 = Parameter(root, "Standard_Parallel_2", 0, &haveParallel2) * toRadians;

    int family = 0, variant = 0;
    bool sphere = false;
    // These starting values are what Transverse Mercator uses unchanged; the other branches
    // override those that differ for them.
    double gridLatOrigin = latOrigin, p1 = 0, p2 = 0, gridScale = scale, ellipsoidScale = 1;
    // Tested before plain Mercator because "Transverse_Mercator" contains both words.
    // South-orientated and oblique variants match no branch and end in the unsupported error.
    if (ContainsNoCase(method, "Transverse") && !ContainsNoCase(method, "South")) {
        family = kFamilyNationalGrid;
    } else if (ContainsNoCase(method, "Mercator") && !ContainsNoCase(method, "Oblique") &&
               !ContainsNoCase(method, "Transverse")) {
        family = kFamilyMercator;
        // The auxiliary sphere of web maps: spherical formulas on the ellipsoid's major axis,
        // latitudes read as the ellipsoid's.
        sphere = ContainsNoCase(method, "Auxiliary_Sphere") || ContainsNoCase(method, "Pseudo");
        // A Mercator is true to scale on its standard parallel; one with only a scale factor
        // other than 1 cannot be held by the program's Mercator.
        gridLatOrigin = haveParallel1 ? parallel1 : 0;
        if (!haveParallel1 && haveScale && std::fabs(scale - 1) > 1e-12) {
            error = "a Mercator projection with a scale factor is not supported";
            return false;
        }
        gridScale = 1;
    } else if (ContainsNoCase(method, "Lambert_Conformal_Conic")) {
        family = kFamilyLambert;
        variant = 2;
        if (haveParallel2) {  // secant cone
            p1 = parallel1;
            p2 = parallel2;
        } else {  // tangent cone on one parallel, its scale there given
            const double parallel = haveParallel1 ? parallel1 : latOrigin;
            p1 = p2 = parallel;
            // With only Standard_Parallel_1 = 46.5 the origin is 46.5 as well; a
            // Latitude_Of_Origin that is written out, even as 0, takes precedence.
            gridLatOrigin = haveOrigin ? latOrigin : parallel;
            ellipsoidScale = scale;
        }
    } else {
        error = "the projection \"" + method + "\" is not supported";
        return false;
    }

    // Nothing below can fail, so the caller's objects may be changed from here on.
    ApplyEllipsoid(*spheroid, g, sphere);
    datum.m_Description = Blanked(g.datumName);
    grid.m_ZoneLabel = Blanked(root.name.empty() ? method : root.name);
    grid.m_Family = family;
    grid.m_Variant = variant;
    // Both marks are reset because the grid passed in may have been set up as something else
    // before.
    grid.m_IsCatalogueGrid = 0;
    grid.m_ExactStatePlane27 = false;
    grid.m_EllipsoidScale = ellipsoidScale;
    grid.m_FalseEasting = falseEasting;
    grid.m_FalseNorthing = falseNorthing;
    grid.m_LonOrigin = centralMeridian;
    grid.m_LatOrigin = gridLatOrigin;
    grid.m_ScaleFactor = gridScale;
    grid.m_Parallel1 = p1;
    grid.m_Parallel2 = p2;
    // Called after the ellipsoid and all the fields above are set, so that the constants come from
    // the new values and not from a mixture with the old ones.
    grid.ComputeConstants();
    units.linear = linear;
    units.angular = g.angular;
    units.primeMeridian = primeMeridian;
    geographic = 0;
    return true;
}

// Gives the text of the .prj file that shares the shape file's folder and title, trimmed and on
// one line. False when it cannot be read whole within the size limit or holds only blanks.
bool ReadProjectionText(const std::string& shapePath, std::string& text)
{
    std::string folder, title, extension;
    SplitFilePath(shapePath, folder, title, extension);
    std::string path = folder + title + ".prj";
    // Picks up the name as it stands on disk, so that ROADS.PRJ is found for roads.shp where file
    // names are case-sensitive. With no match the plain path is tried.
    if (const auto found = platform::FindIgnoringCase(path))
        path = *found;
    if (ReadWholeFileWithin(path, kMaxText, kProjectionFile, text) != WholeRead::Read)
        return false;
    // A WKT broken over lines is one text.
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    text.erase(0, first);
    // A non-blank character is known to exist by now, so the search cannot give npos; with no
    // trailing blanks this erases nothing.
    text.erase(text.find_last_not_of(' ') + 1);
    return true;
}
