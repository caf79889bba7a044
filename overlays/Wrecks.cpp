/*
 * Decodes wreck records from an overlay file, turns their codes and dates into text, and searches
 * them by radius, name, year or area. SearchWrecks does the reading and matching without touching
 * the lists, so it can run on a worker; it returns records by value and matches as indexes.
 * AdoptWreckSearch then runs on the thread that owns the lists, moves the records into the wreck
 * list and turns the indexes into pointers in the search list. The indexes hold only while the
 * wreck list keeps the order it had, or was given, for that run.
 */
#include "overlays/Wrecks.h"

#include <cstring>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "overlays/OverlayFile.h"

// ---- The record block ----------------------------------------------------------------------

std::int32_t WreckDataDef::I32(std::size_t at) const
{
    // Built from the highest byte down in an unsigned value, so the result does not depend on the
    // host's byte order and no shift touches a sign bit: 01 02 00 00 gives 0x0201, or 513. The
    // caller keeps at + 3 inside the block, as nothing checks it.
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes[at + i];
    return static_cast<std::int32_t>(v);
}

std::int16_t WreckDataDef::I16(std::size_t at) const
{
    // The bytes are joined as an int and then narrowed, so FF FF becomes 65535 and then -1.
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

double WreckDataDef::F64(std::size_t at) const
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | bytes[at + i];
    double d = 0.0;
    // Copies the bits; a cast would convert the integer's value instead.
    std::memcpy(&d, &v, sizeof d);
    return d;
}

float WreckDataDef::Depth() const
{
    // The four bytes are the bit pattern of a float, not a number to convert: 0x3F800000 must come
    // out as 1.0, not as 1065353216.
    const auto v = static_cast<std::uint32_t>(I32(40));
    float f = 0.0f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

std::string WreckDataDef::CountryCode() const
{
    std::string code;
    for (std::size_t i = 66; i < 68 && bytes[i] != 0; ++i)
        code.push_back(static_cast<char>(bytes[i]));
    return code;
}

// The inverse of the readers: lowest byte first, with bits above `width` bytes dropped. Signed
// setters cast to the unsigned type of the same width first, so -1 is written as FF bytes and
// reads back as -1.
void WreckDataDef::Put(std::size_t at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

void WreckDataDef::SetPosition(double lon, double lat)
{
    // The doubles are stored bit for bit, longitude before latitude, with no change of unit; the
    // searches here expect radians.
    std::uint64_t v = 0;
    std::memcpy(&v, &lon, 8);
    Put(16, v, 8);
    std::memcpy(&v, &lat, 8);
    Put(24, v, 8);
}

// ---- Reading -------------------------------------------------------------------------------

bool ReadWreckRecord(COverlayFileReader& file, WreckDef& record)
{
    record.Clear();
    if (!file.ReadBytes(record.data.bytes.data(), WreckDataDef::kSize))
        return false;
    // ~ works on an int, so the cast keeps just the low byte: a stored B8 becomes 47, 'G'. A
    // stored FF becomes 0, which ends the code in CountryCode.
    record.data.bytes[66] = static_cast<unsigned char>(~record.data.bytes[66]);
    record.data.bytes[67] = static_cast<unsigned char>(~record.data.bytes[67]);
    std::uint8_t count = 0;
    // When the points cannot all be read, the partial outline is dropped. The record still counts
    // as read, since its block is complete.
    if (file.ReadU8(count) && !file.ReadPositions(count, record.outline))
        record.outline.clear();
    record.name = file.ReadString();
    for (std::string& text : record.texts)
        text = file.ReadString();
    return true;
}

std::string GetWreckName(const WreckDef& record)
{
    if (!record.name.empty())
        return record.name;
    return "WID:" + std::to_string(record.data.Number());
}

// The number of digits decides the precision: 19450512 gives a full date, 194505 month and year,
// 1945 the year alone. Fewer than four digits, such as 0 for no date, give an empty text.
std::string FormatWreckDate(int number, std::int16_t* year)
{
    const std::string digits = std::to_string(number);
    // Set before the early return, so the caller never keeps the year of an earlier record.
    if (year)
        *year = 0;
    if (digits.size() < 4)
        return {};
    const int y = std::atoi(digits.substr(0, 4).c_str());
    if (year)
        *year = static_cast<std::int16_t>(y);
    if (digits.size() < 6) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", y);
        return text;
    }
    const int month = std::atoi(digits.substr(4, 2).c_str());
    if (digits.size() < 8) {
        // Formats the first of the month and cuts off three leading characters, the day and its
        // separator. This ties the code to the layout FormatDate gives for its last argument 1.
        const std::string full = FormatDate(1, month, y, 1);
        return full.size() > 3 ? full.substr(3) : std::string{};
    }
    const int day = std::atoi(digits.substr(6, 2).c_str());
    return FormatDate(day, month, y, 1);
}

namespace {

// Codes count from 1, so value 2 picks table[1]; 0 and codes beyond the table give an empty text.
// `size` must be changed along with the table it describes.
std::string TableText(const char* const* table, int size, int value)
{
    return value >= 1 && value <= size ? table[value - 1] : "";
}

}  // namespace

std::string GetWreckCategoryText(const WreckDataDef& data)
{
    static const char* const texts[] = {
        "Non-dangerous wreck", "Dangerous wreck", "Distributed remains of wreck",
        "Wreck showing mast/masts", "Wreck showing any portion of hull or superstructure"};
    return TableText(texts, 5, data.WreckCategory());
}

std::string GetObstructionCategoryText(const WreckDataDef& data)
{
    static const char* const texts[] = {
        "Snag/stump", "Wellhead",      "Diffuser", "Crib", "Fish Haven",   "Foul Area", "Foul ground",
        "Ice Boom",   "Ground tackle", "Boom",     "Pile", "Anchor",       "Storage tank", "Manifold"};
    return TableText(texts, 14, data.ObstructionCategory());
}

std::string GetWreckStateText(const WreckDataDef& data)
{
    static const char* const texts[] = {"Dead",   "Removed",  "Live",    "Existence doubtful", "Lifted",
                                        "Historic", "Not Fully Surveyed", "Unknown", "Temporary"};
    return TableText(texts, 9, data.State());
}

// ---- The lists -----------------------------------------------------------------------------

CWreckList::CWreckList() = default;

CWreckList::~CWreckList() = default;

// Pointers to these records in a search list dangle afterwards, so clear that list as well and let
// no worker still be reading them. Title and earliest year are kept.
void CWreckList::RemoveAll()
{
    for (WreckDef* record : *this)
        delete record;
    clear();
    wreckCount = obstructionCount = 0;
}

void CWreckList::ClearResults()
{
    clear();
    wreckCount = obstructionCount = 0;
}

// Any category other than 0 counts as a wreck, even one without a text. Hidden records are counted
// too, and the same record added twice is counted twice.
int CWreckList::AddResult(WreckDef* record)
{
    if (record->data.WreckCategory() != 0)
        ++wreckCount;
    else
        ++obstructionCount;
    push_back(record);
    return static_cast<int>(size()) - 1;
}

bool CWreckList::WithinRadius(const WreckDef& record, double* bearingDegrees) const
{
    if (searchRadius == 0.0)
        return false;
    double distance = 0.0, bearing = 0.0;
    // The course runs from the record to the centre, which fixes the direction of the bearing. A
    // position for which it cannot be computed is no match.
    if (!ellipsoid.GetGreatCircleCourse(record.data.Latitude(), record.data.Longitude(), centreLatitude,
                                        centreLongitude, &distance, &bearing, nullptr))
        return false;
    // The distance is in metres and the radius in nautical miles: a radius of 0.5 reaches 926 m,
    // limit included.
    if (distance > searchRadius * 1852.0)
        return false;
    if (bearingDegrees)
        *bearingDegrees = bearing * 57.2957795131;
    return true;
}

bool CWreckList::AddIfWithinRadius(WreckDef* record)
{
    double bearing = 0.0;
    if (!WithinRadius(*record, &bearing))
        return false;
    // Writes to the record itself, which the wreck list shares. SearchWrecks therefore calls
    // WithinRadius instead and leaves the bearing to AdoptWreckSearch.
    record->bearing = bearing;
    AddResult(record);
    return true;
}

bool CWreckList::IsShown(const WreckDef& record) const
{
    return record.data.WreckCategory() != 0 ? showWrecks : showObstructions;
}

bool CWreckList::Matches(const WreckDef& record) const
{
    switch (searchMethod) {
    case kName:
        // Looks at the stored name alone, so a nameless record is not found by the "WID:" text
        // that GetWreckName shows for it.
        return !record.name.empty() && record.name.size() >= searchName.size() &&
               FindNoCase(record.name, searchName) != std::string::npos;
    case kYear:
        // Both end years are included, and year 0, meaning unknown, fails even when firstYear is
        // 0.
        return record.year != 0 && record.year >= firstYear && record.year <= lastYear;
    case kArea: {
        // Written as a negated test so that bounds that are not numbers fail as well as empty or
        // reversed ones. The default area of four zeros matches nothing.
        if (!(north - south > 0.0 && east - west > 0.0))
            return false;
        const double lat = record.data.Latitude(), lon = record.data.Longitude();
        return lat >= south && lat <= north && lon >= west && lon <= east;
    }
    default:
        return false;
    }
}

bool CWreckList::LoadFrom(const std::string& path)
{
    COverlayFileReader file;
    loadError_.clear();
    title = GetFileBaseName(path);
    if (!file.Open(path)) {
        loadError_ = file.Error();
        return false;
    }
    auto record = std::make_unique<WreckDef>();
    // Ends at the first block that cannot be read, be it the normal end or damage; records read
    // before that stay in the list and the result is still true.
    while (ReadWreckRecord(file, *record)) {
        FormatWreckDate(record->data.DateSunk(), &record->year);
        // 0 stands for "none yet" in the list and "unknown" in the record, so it must not win as
        // the smallest: 1917, 0, 1890 leaves 1890.
        if (record->year != 0 && (earliestYear == 0 || record->year < earliestYear))
            earliestYear = record->year;
        // The list takes ownership here and `record` becomes null, so the next read needs a new
        // object. The last, unfilled one is freed by its unique_ptr.
        AddResult(record.release());
        record = std::make_unique<WreckDef>();
    }
    loadError_ = file.Error();
    return true;
}

void CWreckList::ReadSettings()
{
    CConfigFile config;
    const bool open = config.OpenForRead("WreckList");
    // Every value's default is the same with or without a file.
    searchMethod = open ? config.ReadShort(0) : 0;
    // The default centre in radians is 53 degrees north, 2 degrees east.
    centreLatitude = open ? config.ReadDouble(0.9250245035569791) : 0.9250245035569791;
    centreLongitude = open ? config.ReadDouble(0.034906585039886) : 0.034906585039886;
    searchRadius = open ? config.ReadDouble(1.0) : 1.0;
    searchName = open ? config.ReadText() : std::string{};
    showWrecks = open ? config.ReadBool(true) : true;
    showObstructions = open ? config.ReadBool(true) : true;
    label = open ? config.ReadBool(false) : false;
    showSearchRadius = open ? config.ReadBool(false) : false;
}

void CWreckList::SaveSettings() const
{
    CConfigFile config;
    if (!OpenSettings(config, "WreckList"))
        return;
    config.WriteShort("Search Method", static_cast<std::int16_t>(searchMethod));
    // Radians at full precision: three decimals moved the centre by up to a mile. Files of
    // earlier versions, with three, still read.
    config.WriteDouble("Latitude", centreLatitude, 18);
    config.WriteDouble("Longitude", centreLongitude, 18);
    // Three decimals are enough for miles: the rounding is at most 0.0005, under a metre.
    config.WriteDouble("Search Radius", searchRadius, 3);
    config.WriteText("Search Name", searchName);
    config.WriteBool("Show Wrecks", showWrecks);
    config.WriteBool("Show Obstructions", showObstructions);
    config.WriteBool("Label", label);
    config.WriteBool("Show Search Radius", showSearchRadius);
    CloseSettings(config);
}

WreckSearchResult SearchWrecks(const std::vector<WreckDef*>& held, const WreckSearchCriteria& criteria,
                               const std::function<bool()>& stop)
{
    WreckSearchResult result;
    // The criteria are the search list's, as the user set them; the settings file holds a
    // copy of them for the next run and is not read back here (a load that asks for no
    // search must not run the one saved there).
    CWreckList searcher;
    // Assigns the criteria part alone; a CWreckList cannot be copied as a whole.
    static_cast<WreckSearchCriteria&>(searcher) = criteria;
    result.criteria = searcher;

    std::string path;
    if (held.empty() && FindNewestDataFile("Wrecks", path)) {
        CWreckList loaded;
        loaded.LoadFrom(path);
        result.loaded = true;
        result.title = loaded.title;
        result.earliestYear = loaded.earliestYear;
        result.loadError = loaded.LoadError();
        result.records.reserve(loaded.size());
        for (WreckDef* record : loaded)
            result.records.push_back(std::move(*record));
        // The contents have been moved out, but the heap objects remain, and the list's destructor
        // would not delete them.
        loaded.RemoveAll();
    }
    if (searcher.searchMethod == CWreckList::kNoSearch)
        return result;
    const std::size_t count = held.empty() ? result.records.size() : held.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Asks at records 0, 4096, 8192 and so on, to keep the cost low. Matches found before a
        // stop stay in the result. An empty function must not be called, hence the first test.
        if (stop && (i & 0xFFF) == 0 && stop())
            break;
        const WreckDef& record = held.empty() ? result.records[i] : *held[i];
        double bearing = 0.0;
        const bool match = searcher.searchMethod == CWreckList::kRadius ? searcher.WithinRadius(record, &bearing)
                                                                       : searcher.Matches(record);
        if (match) {
            // Both vectors grow together, so bearings[k] belongs to found[k]; searches other than
            // by radius store 0.
            result.found.push_back(i);
            result.bearings.push_back(bearing);
        }
    }
    return result;
}

bool AdoptWreckSearch(CWreckList& wrecks, CWreckList& search, WreckSearchResult&& result)
{
    // Records are taken over only into an empty list, else they would be there twice and the
    // indexes would no longer fit. Adding them in file order makes each index in `found` valid.
    if (result.loaded && wrecks.empty()) {
        wrecks.title = std::move(result.title);
        wrecks.earliestYear = result.earliestYear;
        for (WreckDef& record : result.records)
            wrecks.AddResult(new WreckDef(std::move(record)));
    }
    search.ClearResults();
    // The criteria stay as the user has them now: centre, radius, method and the Show and
    // Label switches may have changed while the search ran (a newer search then follows).
    wrecks.loading = false;
    if (wrecks.empty())
        return false;
    for (std::size_t k = 0; k < result.found.size(); ++k) {
        // The list may have become shorter since the search, so an index past its end is skipped.
        if (result.found[k] >= wrecks.size())
            continue;
        WreckDef* record = wrecks[result.found[k]];
        // Asks the criteria searched with, not the present ones, which the user may have changed;
        // for other methods the stored 0 would overwrite a good bearing.
        if (result.criteria.searchMethod == CWreckList::kRadius)
            record->bearing = result.bearings[k];
        search.AddResult(record);
    }
    return true;
}

bool RunWreckSearch(CWreckList& wrecks, CWreckList& search)
{
    // Each list is passed as one of its base classes: the wreck list as its pointers, the search
    // list as its criteria. The search is finished before either list changes.
    return AdoptWreckSearch(wrecks, search, SearchWrecks(wrecks, search));
}
