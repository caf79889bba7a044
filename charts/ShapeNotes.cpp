// Notes on charts from the two notes shape files, read with shapelib.

#include "charts/NoticeFiles.h"
#include "charts/ShapeFileParts.h"
#include "charts/NoticeList.h"
#include "foundation/DataFolders.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// This is pi divided by 180: a longitude of 180 degrees becomes 3.14159. Shape vertices are read
// in degrees, while a note's points are stored in radians.
constexpr double kDegreesToRadians = 0.017453292519943;
// Attribute fields: the note's name, its text, the chart key it belongs to.
constexpr int kNameField = 0;
constexpr int kTextField = 1;
// This is the highest field index read, so a table needs at least three fields, and that is tested
// before any record is read.
constexpr int kChartField = 2;

// The three closers let unique_ptr release shapelib's handles and objects on every way out, early
// returns included. A unique_ptr does not call its deleter for null, so a failed open needs no
// extra test.
struct ShapeCloser {
    void operator()(SHPInfo* shape) const { SHPClose(shape); }
};
struct TableCloser {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};
struct ObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

// A missing value reads as empty text, because building a std::string from a null pointer is
// undefined. The text is copied at once, since shapelib may reuse its buffer at the next read.
std::string Attribute(DBFHandle table, int record, int field)
{
    const char* text = DBFReadStringAttribute(table, record, field);
    return text ? std::string(text) : std::string();
}

// The path of the layer's file with that extension, found ignoring letter case.
std::string LayerFile(const std::string& base, const char* extension)
{
    const std::string path = base + extension;
    return platform::FindIgnoringCase(path).value_or(path);
}

// The cut is at the last dot of the whole path. Shapelib needs only the base name, as it puts the
// extensions of the shape and index files on it itself.
std::string WithoutExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// The records the table's file really holds. The count in its header may claim far more (a
// damaged or cut-off copy), and shapelib would go on reading records past the end of the file.
int RecordsInFile(DBFHandle table, const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || table->nRecordLength <= 0 || size <= static_cast<std::uintmax_t>(std::max(table->nHeaderLength, 0)))
        return 0;
    // The division drops a last record that is only partly there. With a header of 129 bytes,
    // records of 200 and a file of 1000, (1000 - 129) / 200 gives 4, even if the header claims 10.
    const std::uintmax_t held = (size - static_cast<std::uintmax_t>(table->nHeaderLength)) /
                                static_cast<std::uintmax_t>(table->nRecordLength);
    return static_cast<int>(std::min<std::uintmax_t>(held, static_cast<std::uintmax_t>(DBFGetRecordCount(table))));
}

// Drops each character that occurs anywhere in the set; the set is not matched as a sequence.
std::string WithoutCharacters(std::string text, std::string_view characters)
{
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

}  // namespace

bool CNtmList::ReadShapeNotes(const std::string& layer, const std::string& chartKey, const std::string& secondTitle,
                              const std::string& year)
{
    const std::string folder = GetMyChartsFolder("Notes");
    if (folder.empty()) return false;
    return ReadShapeNotesAt(folder + layer, layer, chartKey, secondTitle, year);
}

// True means at least one note was added. False covers a layer that is absent, refused or
// unreadable and also one with no note for this chart, so only m_problems tells these apart.
bool CNtmList::ReadShapeNotesAt(const std::string& path, const std::string& layer, const std::string& chartKey,
                                const std::string& secondTitle, const std::string& year)
{
    const std::string shapePath = LayerFile(path, ".shp");
    const std::string tablePath = LayerFile(path, ".dbf");
    // A part refused for its size has been named already: no second word about these notes.
    for (const std::string& part : {shapePath, tablePath, LayerFile(path, ".shx")})
        if (shapefiles::CheckPartWithin(part) == WholeRead::Refused) return false;
    std::unique_ptr<DBFInfo, TableCloser> table(shapefiles::OpenTableWithin(tablePath));
    std::unique_ptr<SHPInfo, ShapeCloser> shape(shapefiles::OpenShapesWithin(WithoutExtension(shapePath)));
    // With both parts absent the layer is simply not in use. One without the other is reported,
    // naming the part that did not open.
    if (!table && !shape) return false;  // no notes of this kind: nothing to say
    if (!table || !shape) {
        m_problems.push_back((table ? shapePath : tablePath) +
                             ": the notes file is missing or cannot be read, so no " + layer + " are shown.");
        return false;
    }
    if (DBFGetFieldCount(table.get()) < 3) {
        m_problems.push_back(tablePath + ": the notes table needs three fields (name, text, chart) and has " +
                             std::to_string(DBFGetFieldCount(table.get())) + ", so no " + layer + " are shown.");
        return false;
    }
    int entities = 0;
    SHPGetInfo(shape.get(), &entities, nullptr, nullptr, nullptr);
    bool found = false;
    const int claimed = DBFGetRecordCount(table.get());
    const int records = RecordsInFile(table.get(), tablePath);
    if (records < claimed)
        m_problems.push_back(tablePath + ": the notes table ends after " + std::to_string(records) + " of its " +
                             std::to_string(claimed) + " records, so the rest are not shown.");
    for (int record = 0; record < records; ++record) {
        const std::string chart = Attribute(table.get(), record, kChartField);
        // Only the part before the first hyphen is compared, so "2045-1" belongs to chart "2045".
        // Without a hyphen, find gives npos and substr keeps the whole text.
        if (!EqualsNoCase(chart.substr(0, chart.find('-')), chartKey)) continue;

        auto note = std::make_unique<CNTM>();
        note->m_place = WithoutCharacters(Attribute(table.get(), record, kNameField), "*");
        // The number joins the layer's first letter and the record counted from one: the first
        // record of "Cautions" is "C1".
        note->m_number = std::string(1, layer.empty() ? ' ' : layer.front()) + std::to_string(record + 1);
        note->m_year = year;
        note->m_title1 = kShapeNotesSource;
        note->m_title2 = secondTitle;
        note->m_subject = layer;
        note->m_area = !layer.empty() && layer.front() == 'A' ? 1 : 0;
        note->m_lines = {"Line 1", "Line 2"};
        std::string text = Attribute(table.get(), record, kTextField);
        // The category must be taken here, from the whole text, because the loop below uses the
        // text up.
        note->m_category = GetNoteCategory(text);
        // Each pass moves the text before a carriage return into a line. "one\r\ntwo\r" gives
        // "one", then "\ntwo" stripped to "two", and the empty rest adds nothing.
        for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r')) {
            note->m_lines.push_back(WithoutCharacters(text.substr(0, cr), "\\\n"));
            text = text.substr(cr + 1);
        }
        if (!text.empty()) note->m_lines.push_back(text);

        // The table may hold more records than the shape file. Such a record gets no object and is
        // reported below as unreadable.
        std::unique_ptr<SHPObject, ObjectDestroyer> object(record < entities ? SHPReadObject(shape.get(), record)
                                                                              : nullptr);
        bool readable = object != nullptr;
        for (int v = 0; readable && v < object->nVertices; ++v) {
            const double lon = object->padfX[v], lat = object->padfY[v];
            // NaN compares false with every limit, so the finite test is needed beside the ranges.
            // Longitudes up to 360 let in both the -180 to 180 and the 0 to 360 conventions.
            if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lat) > 90 || std::fabs(lon) > 360) {
                readable = false;
                break;
            }
            note->m_points.push_back({lon * kDegreesToRadians, lat * kDegreesToRadians});
        }
        // One bad vertex drops the whole note, with the points gathered so far, and the loop goes
        // on to the next record. An object with no vertices passes and gives a note without
        // points.
        if (!readable) {
            m_problems.push_back(shapePath + ", record " + std::to_string(record + 1) +
                                 ": the note's shape cannot be read, so the note is not shown.");
            continue;
        }
        note->m_source = kShapeNotesSource;
        push_back(std::move(note));
        found = true;
    }
    return found;
}
