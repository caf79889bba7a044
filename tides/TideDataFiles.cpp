// The tide data files of the "Tides" folder of "MyData": five per-year files of fixed-size
// little-endian records (ports, mean-level tables, seasonal corrections, monthly M2 and S2
// values) and "CoTidal.dat" for all years. Texts are stored with every byte inverted and an
// uninverted terminating 0. The program only reads these files.
//
// Each record's layout is the table at the top of its reader; the length of a record is
// checked once before any of its fields is read.

#include "tides/TideDataFiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/DataFolders.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"
#include "tides/NP159.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943;

// Port file "Part3": 224 bytes per port.
constexpr std::size_t kPortRecord = 224;
constexpr std::size_t kPortCode = 0, kPortCodeWidth = 8;
constexpr std::size_t kPortName = 9, kPortNameWidth = 40;
constexpr std::size_t kPortArea = 50, kPortAreaWidth = 40;
constexpr std::size_t kPortLongitude = 96;   // double, degrees east
constexpr std::size_t kPortLatitude = 104;   // double, degrees north
constexpr std::size_t kPortConstants = 112;  // 13 doubles: Z0, M2 g H, S2 g H, K1 g H, O1 g H,
                                             // quarter-diurnal phase, coefficient, sixth-diurnal
constexpr std::size_t kPortTimeOffset = 216; // int32 hhmm

// Mean-level file "TableVI": 88 bytes per port.
constexpr std::size_t kMeanLevelRecord = 88;
constexpr std::size_t kMeanLevelLag = 12;     // int32 days
constexpr std::size_t kMeanLevelValues = 16;  // 9 doubles

// Seasonal file "Seasonal" and monthly files "M2", "S2": 128 bytes per record.
constexpr std::size_t kTableRecord = 128;
constexpr std::size_t kTableSecondText = 9, kTableSecondWidth = 8;  // last code, or the kind
constexpr std::size_t kTableValues = 24;                              // 13 doubles

// "CoTidal.dat": int16 port number, then 64 bytes.
constexpr std::size_t kCoTidalNumber = 2;
constexpr std::size_t kCoTidalBlock = 64;

struct FileBytes {
    bool opened = false;
    std::string path;
    std::string bytes;
};

FileBytes ReadWholeFile(const std::string& wanted)
{
    FileBytes file;
    const auto found = platform::FindIgnoringCase(wanted);
    file.path = found ? *found : wanted;
    file.opened = ReadWholeFileWithin(file.path, kMostTideFileBytes, kTideDataFile, file.bytes) == WholeRead::Read;
    return file;
}

std::string InvertedText(const char* record, std::size_t offset, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = static_cast<char>(~static_cast<unsigned char>(record[offset + i]));
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

double LittleDouble(const char* record, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

std::int32_t LittleInt32(const char* record, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(bits);
}

std::int16_t LittleInt16(const char* bytes)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                     (static_cast<unsigned char>(bytes[1]) << 8));
}

// What a value of a real port lies within. A value outside it (or not a number) is no port's:
// taken, it gives curves and high and low waters of no meaning (a mean level of 1e30 m draws
// a year at 1e30 m, an amplitude of 1e30 m high waters of 1e87 m), so the record is left out
// and said, as one that holds no number is.
struct ValueRange {
    const char* name;  // as the message names the value
    double least, most;
    const char* unit;
};

// Heights stand some metres from chart datum: the largest tidal range on earth is about 16 m,
// so no port's mean level (Z0, its mean-level table) lies 30 m from it, and no constituent's
// amplitude (half the range it makes; M2's largest is under 7 m) reaches 20 m.
constexpr double kMostLevelMetres = 30.0;
constexpr double kMostAmplitudeMetres = 20.0;
// The shallow-water coefficients are hundredths to tenths (per metre of the semidiurnal wave for
// the quarter-diurnal term, per square metre for the sixth-diurnal one); 5 would add metres at
// a port whose semidiurnal wave is a metre.
constexpr double kMostShallowCoefficient = 5.0;

constexpr ValueRange Phase(const char* name) { return {name, 0.0, 360.0, "degrees"}; }
constexpr ValueRange Amplitude(const char* name) { return {name, 0.0, kMostAmplitudeMetres, "m"}; }

constexpr ValueRange kLongitude{"longitude", -180.0, 180.0, "degrees"};
constexpr ValueRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
// The port file's thirteen numbers, in file order.
constexpr ValueRange kPortConstantRanges[13] = {
    {"mean level Z0", -kMostLevelMetres, kMostLevelMetres, "m"},
    Phase("M2 phase g"), Amplitude("M2 amplitude H"),
    Phase("S2 phase g"), Amplitude("S2 amplitude H"),
    Phase("K1 phase g"), Amplitude("K1 amplitude H"),
    Phase("O1 phase g"), Amplitude("O1 amplitude H"),
    Phase("quarter-diurnal phase"),
    {"quarter-diurnal coefficient", -kMostShallowCoefficient, kMostShallowCoefficient, "per metre"},
    Phase("sixth-diurnal phase"),
    {"sixth-diurnal coefficient", -kMostShallowCoefficient, kMostShallowCoefficient, "per square metre"},
};
constexpr ValueRange kMeanLevelRange{"mean level", -kMostLevelMetres, kMostLevelMetres, "m"};
// The seasonal change of the mean level is some centimetres (under a metre in monsoon seas),
// held to what the level itself may be.
constexpr ValueRange kSeasonalRange{"seasonal correction", -kMostLevelMetres, kMostLevelMetres, "m"};
constexpr ValueRange kMonthlyAmplitudeRange = Amplitude("monthly amplitude");
constexpr ValueRange kMonthlyPhaseRange = Phase("monthly phase");
// The time offset, hours and minutes (hhmm): the time zones run from 12 hours behind universal
// time to 14 ahead.
constexpr std::int32_t kMostTimeOffsetHhmm = 1400;

std::string NumberText(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Empty when the value lies within its range; else what the message says of it.
std::string OutOfRange(double value, const ValueRange& range)
{
    if (std::isnan(value))
        return "a value that is not a number";
    if (value >= range.least && value <= range.most)
        return {};
    return "a value no tide port has (" + std::string(range.name) + " of " + NumberText(value) + " " + range.unit +
           "; a port's lies from " + NumberText(range.least) + " to " + NumberText(range.most) + ")";
}

// Reads `count` doubles, each within its range (`ranges` has one for each, or one for all);
// empty when all are, else what the message says of the first that is not.
template <std::size_t N>
std::string ReadDoubles(const char* record, std::size_t offset, std::size_t count, std::array<double, N>& out,
                        const ValueRange* ranges, std::size_t rangeCount)
{
    for (std::size_t i = 0; i < count && i < N; ++i) {
        out[i] = LittleDouble(record, offset + 8 * i);
        std::string problem = OutOfRange(out[i], ranges[rangeCount == 1 ? 0 : i]);
        if (!problem.empty())
            return problem;
    }
    return {};
}

std::string RecordText(const FileBytes& file, std::size_t record)
{
    return file.path + ", record " + std::to_string(record + 1);
}

void ReportTrailingBytes(CNP159& tides, const FileBytes& file, std::size_t recordSize)
{
    if (file.bytes.size() % recordSize != 0)
        tides.AddMessage(file.path + " ends with an incomplete record, which has been ignored.");
}

// The most a port's tide rises or falls from its mean level on any day: each constituent at the
// largest factor the day table gives it and at its largest amplitude of the year, the
// shallow-water terms at the largest semidiurnal wave so made. No real port comes near 25 m:
// the largest range on earth, the Bay of Fundy's, is about 16 m, 8 m either side of the mean.
// Constants each within its own range can still make a curve of hundreds of kilometres (the
// sixth-diurnal term grows with the cube of the wave), which no port has.
constexpr double kMostRiseAndFallMetres = 25.0;

double MostRiseAndFall(const CTidalPort& port, const std::vector<TidalFactorDef>& factors)
{
    // Without a day table no height is computed; the table's factors are all under 1.5.
    double m2f = factors.empty() ? 1.5 : 0.0, s2f = m2f, k1f = m2f, o1f = m2f;
    for (const TidalFactorDef& day : factors) {
        m2f = std::max(m2f, std::abs(day.m2Factor));
        s2f = std::max(s2f, std::abs(day.s2Factor));
        k1f = std::max(k1f, std::abs(day.k1Factor));
        o1f = std::max(o1f, std::abs(day.o1Factor));
    }
    const auto largest = [](double amplitude, const MonthlyTable& months) {
        if (months.present)
            for (const double value : months.values)
                amplitude = std::max(amplitude, std::abs(value));
        return std::abs(amplitude);
    };
    const double wave = m2f * largest(port.m2Amplitude, port.m2Amplitudes) + s2f * largest(port.s2Amplitude, port.s2Amplitudes);
    return wave + k1f * std::abs(port.k1Amplitude) + o1f * std::abs(port.o1Amplitude) +
           std::abs(port.quarterDiurnalCoefficient) * wave * wave + std::abs(port.sixthDiurnalCoefficient) * wave * wave * wave;
}

// Where the ports read from the port file stand, by the two names the other files give a port:
// built once when the port file has been read, and used by every reader after it. Looked up, not
// found by a walk along the list: a port file within its limit holds some 75,000 ports and each
// table file 130,000 to 250,000 records, and a walk for each record took minutes at the start.
class PortPlaces {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit PortPlaces(const std::vector<std::unique_ptr<CTidalPort>>& ports)
    {
        m_byCode.reserve(ports.size());
        m_byNumber.reserve(ports.size());
        for (std::size_t i = 0; i < ports.size(); ++i) {
            m_byCode.try_emplace(CodeKey(ports[i]->code), i);
            m_byNumber.try_emplace(PortCodeNumber(ports[i]->code), i);
        }
    }

    // The place of the first port whose code equals `code`, letter case aside; kNone if none.
    std::size_t OfCode(const std::string& code) const
    {
        const auto found = m_byCode.find(CodeKey(code));
        return found == m_byCode.end() ? kNone : found->second;
    }

    // The place of the first port whose code's leading number is `number`; kNone if none.
    std::size_t OfNumber(int number) const
    {
        const auto found = m_byNumber.find(number);
        return found == m_byNumber.end() ? kNone : found->second;
    }

private:
    // A code as EqualsNoCase compares it: the ASCII letters in lower case, all else as it is.
    static std::string CodeKey(std::string code)
    {
        for (char& c : code) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return code;
    }

    std::unordered_map<std::string, std::size_t> m_byCode;
    std::unordered_map<int, std::size_t> m_byNumber;
};

// Applies the monthly file of one constituent: kind "Hm" (any case) fills the amplitudes, a
// kind beginning with a lower-case "g" the phases.
void LoadMonthly(CNP159& tides, const PortPlaces& places, int year, const char* name,
                 MonthlyTable CTidalPort::*phases, MonthlyTable CTidalPort::*amplitudes)
{
    const FileBytes file = ReadWholeFile(GetTideFilePath(year, name));
    if (!file.opened)
        return;
    const std::size_t count = file.bytes.size() / kTableRecord;
    for (std::size_t r = 0; r < count; ++r) {
        const char* record = file.bytes.data() + r * kTableRecord;
        const std::size_t place = places.OfCode(InvertedText(record, kPortCode, kPortCodeWidth));
        if (place == PortPlaces::kNone)
            continue;
        CTidalPort* port = tides.ports[place].get();
        const std::string kind = InvertedText(record, kTableSecondText, kTableSecondWidth);
        MonthlyTable CTidalPort::*target = nullptr;
        if (EqualsNoCase(kind, "Hm"))
            target = amplitudes;
        else if (!kind.empty() && kind.front() == 'g')
            target = phases;
        if (!target)
            continue;
        MonthlyTable table;
        const ValueRange& range = target == amplitudes ? kMonthlyAmplitudeRange : kMonthlyPhaseRange;
        if (const std::string problem = ReadDoubles(record, kTableValues, 13, table.values, &range, 1);
            !problem.empty()) {
            tides.AddMessage(RecordText(file, r) + " (tide port " + port->code + ") holds " + problem + "; ignored.");
            continue;
        }
        table.present = true;
        (*port).*target = table;
    }
    ReportTrailingBytes(tides, file, kTableRecord);
}

// Applies the seasonal file: each record's table goes to the ports of a range, which runs in
// list order from the first port of its first code to the first port of its last code (letter
// case aside), or to the end of the list when no port has the last code; a range whose last
// port stands before its first, or with no port of its first code, changes nothing. A later
// record's table replaces an earlier one's where their ranges meet.
void LoadSeasonal(CNP159& tides, const PortPlaces& places, int year)
{
    const FileBytes file = ReadWholeFile(GetTideFilePath(year, "Seasonal"));
    if (!file.opened)
        return;
    struct Range {
        std::size_t from, to;  // places in the list, both inclusive
        MonthlyTable table;
    };
    std::vector<Range> ranges;
    const std::size_t count = file.bytes.size() / kTableRecord;
    for (std::size_t r = 0; r < count; ++r) {
        const char* record = file.bytes.data() + r * kTableRecord;
        const std::string first = InvertedText(record, kPortCode, kPortCodeWidth);
        const std::string last = InvertedText(record, kTableSecondText, kTableSecondWidth);
        MonthlyTable table;
        if (const std::string problem = ReadDoubles(record, kTableValues, 13, table.values, &kSeasonalRange, 1);
            !problem.empty()) {
            tides.AddMessage(RecordText(file, r) + " (tide ports " + first + " to " + last + ") holds " + problem +
                             "; ignored.");
            continue;
        }
        table.present = true;
        const std::size_t from = places.OfCode(first);
        const std::size_t lastPlace = places.OfCode(last);
        if (from == PortPlaces::kNone || (lastPlace != PortPlaces::kNone && lastPlace < from))
            continue;
        ranges.push_back({from, lastPlace == PortPlaces::kNone ? tides.ports.size() - 1 : lastPlace, table});
    }
    // The ranges are laid last first, each on the ports no later range has taken: every port is
    // set once, however many ranges cover it (`next[i]` leads past the ports already set).
    std::vector<std::size_t> next(tides.ports.size() + 1);
    for (std::size_t i = 0; i < next.size(); ++i)
        next[i] = i;
    const auto unset = [&next](std::size_t i) {
        std::size_t root = i;
        while (next[root] != root)
            root = next[root];
        while (next[i] != root)
            i = std::exchange(next[i], root);
        return root;
    };
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        for (std::size_t i = unset(range->from); i <= range->to; i = unset(i + 1)) {
            tides.ports[i]->seasonal = range->table;
            next[i] = i + 1;
        }
    }
    ReportTrailingBytes(tides, file, kTableRecord);
}

}  // namespace

std::string GetTideFolder()
{
    std::string folder;
    if (!GetRedirectedFolder(folder, kMyDataFolder, "Tides"))
        FindDataFolder(folder, kMyDataFolder, "Tides");
    return folder;
}

std::string GetTideFilePath(int year, std::string_view name)
{
    const int yy = ((year % 100) + 100) % 100;
    const char digits[3] = {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10), 0};
    return GetTideFolder() + std::string(name) + digits + ".DAT";
}

std::string GetCoTidalFilePath()
{
    return GetTideFolder() + "CoTidal.dat";
}

void CNP159::LoadPorts(int forYear)
{
    RemoveAllPorts();
    const FileBytes file = ReadWholeFile(GetTideFilePath(forYear, "Part3"));
    if (!file.opened)
        return;
    const std::size_t count = file.bytes.size() / kPortRecord;
    std::vector<std::size_t> recordOf;  // each port's record in the port file
    for (std::size_t r = 0; r < count; ++r) {
        const char* record = file.bytes.data() + r * kPortRecord;
        auto port = std::make_unique<CTidalPort>();
        port->Reset();
        port->code = InvertedText(record, kPortCode, kPortCodeWidth);
        port->name = InvertedText(record, kPortName, kPortNameWidth);
        port->area = InvertedText(record, kPortArea, kPortAreaWidth);
        const double longitude = LittleDouble(record, kPortLongitude);
        const double latitude = LittleDouble(record, kPortLatitude);
        std::array<double, 13> v{};
        const std::int32_t hhmm = LittleInt32(record, kPortTimeOffset);
        std::string problem = OutOfRange(longitude, kLongitude);
        if (problem.empty())
            problem = OutOfRange(latitude, kLatitude);
        if (problem.empty())
            problem = ReadDoubles(record, kPortConstants, 13, v, kPortConstantRanges, std::size(kPortConstantRanges));
        if (problem.empty() && (hhmm < -kMostTimeOffsetHhmm || hhmm > kMostTimeOffsetHhmm || hhmm % 100 >= 60 ||
                                hhmm % 100 <= -60))
            problem = "a value no tide port has (time offset " + std::to_string(hhmm) +
                      " in hours and minutes; a port's lies within 14 hours of universal time)";
        if (!problem.empty()) {
            AddMessage(RecordText(file, r) + " (tide port " + port->code + ") holds " + problem +
                       "; the port has been left out.");
            continue;
        }
        port->longitude = longitude * kDegreesToRadians;
        port->latitude = latitude * kDegreesToRadians;
        port->SetConstants(v);
        port->timeOffset = (hhmm % 100) * 60.0 + (hhmm / 100) * 3600.0;
        ports.push_back(std::move(port));
        recordOf.push_back(r);
    }
    ReportTrailingBytes(*this, file, kPortRecord);
    if (ports.empty())
        return;
    const PortPlaces places(ports);

    const FileBytes levels = ReadWholeFile(GetTideFilePath(forYear, "TableVI"));
    if (levels.opened) {
        const std::size_t n = levels.bytes.size() / kMeanLevelRecord;
        for (std::size_t r = 0; r < n; ++r) {
            const char* record = levels.bytes.data() + r * kMeanLevelRecord;
            const std::size_t place = places.OfCode(InvertedText(record, kPortCode, kPortCodeWidth));
            if (place == PortPlaces::kNone)
                continue;
            CTidalPort* port = ports[place].get();
            CTidalPort::MeanLevelTable table;
            table.lagDays = LittleInt32(record, kMeanLevelLag);
            // The lag moves a day of year back; more than a year back has no meaning.
            std::string problem = table.lagDays < 0 || table.lagDays > 365
                                      ? "a lag of " + std::to_string(table.lagDays) + " days"
                                      : ReadDoubles(record, kMeanLevelValues, 9, table.levels, &kMeanLevelRange, 1);
            if (!problem.empty()) {
                AddMessage(RecordText(levels, r) + " (tide port " + port->code +
                           ") is not a valid mean-level table: it holds " + problem + "; ignored.");
                continue;
            }
            table.present = true;
            port->meanLevels = table;
        }
        ReportTrailingBytes(*this, levels, kMeanLevelRecord);
    }

    LoadSeasonal(*this, places, forYear);
    LoadMonthly(*this, places, forYear, "M2", &CTidalPort::m2Phases, &CTidalPort::m2Amplitudes);
    LoadMonthly(*this, places, forYear, "S2", &CTidalPort::s2Phases, &CTidalPort::s2Amplitudes);

    const FileBytes coTidal = ReadWholeFile(GetCoTidalFilePath());
    if (coTidal.opened) {
        const std::string& b = coTidal.bytes;
        std::size_t at = 0;
        while (at + kCoTidalNumber + kCoTidalBlock <= b.size()) {
            const std::size_t place = places.OfNumber(LittleInt16(b.data() + at));
            if (place != PortPlaces::kNone)
                std::memcpy(ports[place]->coTidal.data(), b.data() + at + kCoTidalNumber, kCoTidalBlock);
            at += kCoTidalNumber + kCoTidalBlock;
        }
    }

    // With every table applied: a port whose tide would rise and fall more than any port's is
    // left out and said, as a port of a value out of its range is.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const double most = MostRiseAndFall(*ports[i], factors);
        if (!(most <= kMostRiseAndFallMetres)) {
            char metres[32];
            std::snprintf(metres, sizeof metres, "%.0f", std::min(most, 1e15));
            AddMessage(RecordText(file, recordOf[i]) + " (tide port " + ports[i]->code +
                       ") holds constants that make a tide no port has (rising and falling up to " + metres +
                       " m from its mean level; a port's stays within " + NumberText(kMostRiseAndFallMetres) +
                       " m of it); the port has been left out.");
            continue;
        }
        ports[kept++] = std::move(ports[i]);
    }
    ports.resize(kept);
}

bool CNP159::LoadDataFilePorts()
{
    // The ports held (the built-in ones) are kept aside while the files are read into the list.
    std::vector<std::unique_ptr<CTidalPort>> held;
    held.swap(ports);
    LoadPorts(year);
    std::vector<std::unique_ptr<CTidalPort>> fromFiles;
    fromFiles.swap(ports);
    ports.swap(held);
    if (fromFiles.empty())
        return false;
    // The place of the first port of each number in the list, the file's own added ones too: a
    // file's port replaces the port there (so of several of one number in the file the last is
    // kept, in the first one's place), or is added at the end. Looked up by its key, not by a
    // walk along the list: a file within its limit holds some 75,000 ports, and walking the list
    // for each took billions of comparisons at the start.
    std::unordered_map<std::string, std::size_t> placeOf;
    placeOf.reserve(ports.size() + fromFiles.size());
    for (std::size_t i = 0; i < ports.size(); ++i)
        placeOf.try_emplace(PortNumberKey(ports[i]->code), i);
    for (auto& port : fromFiles) {
        const auto [place, added] = placeOf.try_emplace(PortNumberKey(port->code), ports.size());
        if (added) {
            ports.push_back(std::move(port));
            continue;
        }
        std::unique_ptr<CTidalPort>& existing = ports[place->second];
        // Under the code the standard ports and diamonds know it by.
        port->code = existing->code;
        existing = std::move(port);
    }
    return true;
}
