#pragma once
// Wrecks and obstructions: the records of the newest "Wrecks" overlay file, and the lists
// that own them (the wreck list) or point at the ones a search found (the search list, which
// also holds the search and display settings).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "geodesy/Spheroid.h"

class COverlayFileReader;

// The 160-byte block at the head of each record, kept as read so that it can be handed on
// whole. The accessors decode the fields this program uses (little-endian).
struct WreckDataDef {
    static constexpr std::size_t kSize = 160;
    std::array<unsigned char, kSize> bytes{};

    std::int32_t Number() const { return I32(0); }
    std::int16_t WreckCategory() const { return I16(4); }  // 1 to 5; 0 for an obstruction
    std::int16_t ObstructionCategory() const { return I16(6); }
    std::int16_t State() const { return I16(8); }
    double Longitude() const { return F64(16); }
    double Latitude() const { return F64(24); }
    float Depth() const;
    std::int16_t AmendedYear() const { return I16(62); }
    std::string CountryCode() const;  // offsets 66 and 67, up to the first zero byte
    std::int32_t DateSunk() const { return I32(108); }

    void SetNumber(std::int32_t v) { Put(0, static_cast<std::uint32_t>(v), 4); }
    void SetWreckCategory(std::int16_t v) { Put(4, static_cast<std::uint16_t>(v), 2); }
    void SetObstructionCategory(std::int16_t v) { Put(6, static_cast<std::uint16_t>(v), 2); }
    void SetState(std::int16_t v) { Put(8, static_cast<std::uint16_t>(v), 2); }
    void SetPosition(double lon, double lat);
    void SetDateSunk(std::int32_t v) { Put(108, static_cast<std::uint32_t>(v), 4); }

    friend bool operator==(const WreckDataDef&, const WreckDataDef&) = default;

private:
    std::int32_t I32(std::size_t at) const;
    std::int16_t I16(std::size_t at) const;
    double F64(std::size_t at) const;
    void Put(std::size_t at, std::uint64_t value, int width);
};

struct WreckDef {
    WreckDataDef data;
    CXYArray outline;
    std::string name;
    std::array<std::string, 4> texts;  // texts 2 to 5
    double range = 0.0;
    double bearing = 0.0;  // degrees, set by the radius search
    double corridorKp = 0.0;
    double corridorOffset = 0.0;
    std::int16_t year = 0;  // first four digits of the date sunk; 0 when it has fewer

    void Clear() { *this = WreckDef{}; }
};

// Clears the record and reads one; false when the 160-byte block cannot be read. The two
// country-code bytes are stored inverted and come back plain. A point count or text length
// running past the end of the file leaves the rest of the record empty and the reader at the
// end, with the fault in the reader's Error().
bool ReadWreckRecord(COverlayFileReader& file, WreckDef& record);

// The name, or "WID:<number>" for a record without one.
std::string GetWreckName(const WreckDef& record);
// The date sunk (YYYYMMDD, YYYYMM or YYYY) as text; the year (first four digits, or 0) goes to
// `year` when given.
std::string FormatWreckDate(int number, std::int16_t* year);
std::string GetWreckCategoryText(const WreckDataDef& data);
std::string GetObstructionCategoryText(const WreckDataDef& data);
std::string GetWreckStateText(const WreckDataDef& data);

// What a search needs of the search list: its settings and criteria, copied so that a worker
// can search while the user-interface thread keeps the list.
struct WreckSearchCriteria {
    int searchMethod = 0;
    double centreLongitude = 0.034906585039886;
    double centreLatitude = 0.9250245035569791;
    double searchRadius = 1.0;  // nautical miles
    std::int16_t firstYear = 0;
    std::int16_t lastYear = 0;
    std::string searchName;
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    bool label = true;
    bool showSearchRadius = false;
    bool showWrecks = true;
    bool showObstructions = true;
};

class CWreckList : public std::vector<WreckDef*>, public WreckSearchCriteria {
public:
    enum SearchMethod { kNoSearch = 0, kRadius = 1, kName = 2, kYear = 3, kArea = 4 };

    CWreckList();
    // Deletes nothing: the owning list is emptied with RemoveAll by its owner.
    ~CWreckList();
    CWreckList(const CWreckList&) = delete;
    CWreckList& operator=(const CWreckList&) = delete;

    // Deletes every record and empties the list (the owning list only).
    void RemoveAll();
    // Empties the list without deleting (the search list).
    void ClearResults();
    // Counts and appends a record; its index.
    int AddResult(WreckDef* record);
    // Appends the record with its bearing when within the search radius of the centre.
    bool AddIfWithinRadius(WreckDef* record);
    // The radius test alone: true, with the bearing from the record to the centre in degrees,
    // when the record lies within the search radius (never for a radius of 0).
    bool WithinRadius(const WreckDef& record, double* bearingDegrees) const;
    bool IsShown(const WreckDef& record) const;

    // Whether a record matches the name, year or area search (other methods match nothing;
    // the radius search goes through AddIfWithinRadius, which also stores the bearing).
    bool Matches(const WreckDef& record) const;

    // Reads the newest "Wrecks" file (or the given one) into this, the owning, list; false
    // when it could not be opened. LoadError() tells about a damaged file.
    bool LoadFrom(const std::string& path);
    const std::string& LoadError() const { return loadError_; }

    void ReadSettings();
    void SaveSettings() const;

    std::string title;
    int wreckCount = 0;
    int obstructionCount = 0;
    std::int16_t earliestYear = 0;
    bool loading = false;
    CSpheroid ellipsoid;

private:
    std::string loadError_;
};

// What one run of the wreck loader found, handed to the user-interface thread by value.
struct WreckSearchResult {
    bool loaded = false;  // the file was read into `records` (the wreck list was empty)
    std::string title;
    std::int16_t earliestYear = 0;
    std::string loadError;
    std::vector<WreckDef> records;
    WreckSearchCriteria criteria;  // the criteria searched with
    std::vector<std::size_t> found;  // indexes into the wreck list once the records are added
    std::vector<double> bearings;    // of the radius search, beside `found`
};

// The work of the loader, touching neither list: reads the newest "Wrecks" file when `held`
// (the wreck list's records) is empty, and searches with the given criteria (none for
// method kNoSearch). `stop` (may be empty) ends it early.
WreckSearchResult SearchWrecks(const std::vector<WreckDef*>& held, const WreckSearchCriteria& criteria,
                               const std::function<bool()>& stop = {});
// On the thread that owns the lists: adds the records read to the wreck list and refills the
// search list with the matches; the search list's criteria and switches are left as they are
// now. True when the wreck list holds records.
bool AdoptWreckSearch(CWreckList& wrecks, CWreckList& search, WreckSearchResult&& result);

// Both steps at once, on the calling thread.
bool RunWreckSearch(CWreckList& wrecks, CWreckList& search);
