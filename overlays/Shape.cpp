/*
 * Reads shape files through shapelib into records that carry their geodesic length, and keeps the
 * list of files shown on the chart. Reload drives the work: for each listed file it sets the
 * projection, the attribute names and the display settings, then reads the header and the records.
 * The projection has to come before the records, because ReadShapeObject turns vertices into
 * positions through the shape while it adds up the length. Records left out while loading make
 * list places differ from record numbers, which GetObject allows for.
 */
#include "overlays/Shape.h"
#include "overlays/ShapeDisplay.h"

#include "platform/Drives.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>

#include "charts/ShapeFileParts.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"

namespace {

// The two factors are rounded separately, so degrees taken to radians and back agree to about one
// part in 10^12, not exactly.
constexpr double kDegToRad = 0.017453292519943;
constexpr double kRadToDeg = 57.2957795131;

struct HandleCloser {
    void operator()(SHPInfo* h) const { SHPClose(h); }
};
using ShapeHandle = std::unique_ptr<SHPInfo, HandleCloser>;

// Refuses NaN, infinities and values out of range. Longitudes may reach a full turn, so both the
// -180 to 180 and the 0 to 360 conventions pass. Metres mistaken for degrees mostly do not: 500000
// becomes about 8727 radians.
bool IsPosition(const tagXY& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.y) <= M_PI / 2 + 1e-12 &&
           std::fabs(p.x) <= 2 * M_PI;
}

void Quiet(const char*) {}

// The header's record count, no more than the ".shp" can hold: an index may claim millions of
// entries for a file of a few bytes.
int RecordCountHeld(SHPHandle h, int declared)
{
    constexpr SAOffset kHeaderBytes = 100;
    constexpr SAOffset kSmallestRecordBytes = 12;  // record header and shape type
    // Without a file to measure, the declared count is returned as it stands, with negatives
    // raised to 0.
    if (declared <= 0 || !h->fpSHP || h->sHooks.FSeek(h->fpSHP, 0, SEEK_END) != 0)
        return std::max(declared, 0);
    const SAOffset size = h->sHooks.FTell(h->fpSHP);
    // The size is compared before subtracting, as SAOffset is unsigned and a file shorter than its
    // header would wrap to a huge count. A file of 136 bytes can hold (136 - 100) / 12 = 3
    // records, whatever the index declares.
    const SAOffset held = size > kHeaderBytes ? (size - kHeaderBytes) / kSmallestRecordBytes : 0;
    // The smaller value is taken in the wide type first; it cannot exceed `declared`, so the cast
    // to int loses nothing.
    return static_cast<int>(std::min<SAOffset>(static_cast<SAOffset>(declared), held));
}

}  // namespace

SHPHandle OpenShapeFile(const std::string& path)
{
    return shapefiles::OpenShapesWithin(path, &Quiet);
}

DBFHandle OpenAttributeTable(const std::string& path)
{
    return shapefiles::OpenTableWithin(path, &Quiet);
}

bool IsPointShape(int type)
{
    return type == SHPT_POINT || type == SHPT_MULTIPOINT || type == SHPT_POINTZ || type == SHPT_MULTIPOINTZ ||
           type == SHPT_POINTM || type == SHPT_MULTIPOINTM;
}

bool IsLineShape(int type)
{
    return type == SHPT_ARC || type == SHPT_ARCZ || type == SHPT_ARCM;
}

bool IsPolygonShape(int type)
{
    return type == SHPT_POLYGON || type == SHPT_POLYGONZ || type == SHPT_POLYGONM;
}

// Needs a loaded object and, when there is a part table, a `part` from 0 to nParts - 1. With 10
// vertices and parts starting at 0 and 4 the ranges are [0, 4) and [4, 10). If the second start
// were damaged and read 15, they would be [0, 10) and the empty [10, 10): `end` is never below
// `first`, so loops over the range stay within the vertices.
void ShapeObjectDef::PartRange(int part, int& first, int& end) const
{
    const int n = object->nVertices;
    if (object->nParts <= 0 || !object->panPartStart) {
        first = 0;
        end = n;
        return;
    }
    first = std::clamp(object->panPartStart[part], 0, n);
    end = part + 1 < object->nParts ? std::clamp(object->panPartStart[part + 1], first, n) : n;
}

std::unique_ptr<ShapeObjectDef> ReadShapeObject(SHPHandle handle, int index, CShape* shape)
{
    if (!handle || index < 0)
        return nullptr;
    int count = 0, type = 0;
    SHPGetInfo(handle, &count, &type, nullptr, nullptr);
    if (index >= count)
        return nullptr;
    SHPObject* raw = SHPReadObject(handle, index);
    if (!raw)
        return nullptr;
    auto record = std::make_unique<ShapeObjectDef>();
    // The record owns the shapelib object from here on, so every return below frees or hands it
    // over correctly.
    record->object.reset(raw);
    const int t = raw->nSHPType;
    // The record's own type decides, not the one in the file header. Null shapes and points come
    // back as records of length 0; LoadRecords sorts out the empty ones.
    if (!(IsLineShape(t) || IsPolygonShape(t) || t == SHPT_MULTIPATCH) || raw->nVertices < 2)
        return record;

    // Steps are measured on this spheroid even when the shape's projection uses another.
    CSpheroid wgs84;  // entry 26, geodesic method 0
    // A record without a part table still counts as one part, for which PartRange gives all the
    // vertices.
    const int parts = std::max(raw->nParts, 1);
    for (int part = 0; part < parts; ++part) {
        int first = 0, end = 0;
        record->PartRange(part, first, end);
        // Starts at the second vertex of the part, so a part with one vertex or none adds nothing.
        for (int i = first + 1; i < end; ++i) {
            tagXY a{raw->padfX[i - 1] * kDegToRad, raw->padfY[i - 1] * kDegToRad};
            tagXY b{raw->padfX[i] * kDegToRad, raw->padfY[i] * kDegToRad};
            if (shape) {
                a = shape->GetPositionRadians(raw->padfX[i - 1], raw->padfY[i - 1]);
                b = shape->GetPositionRadians(raw->padfX[i], raw->padfY[i]);
            }
            // One bad vertex costs the two steps that touch it; the rest of the part still counts.
            if (!IsPosition(a) || !IsPosition(b))
                continue;
            double distance = 0, bearing = 0, reverse = 0;
            // Latitude goes before longitude in this call, so y is passed ahead of x.
            if (wgs84.GetGreatCircleCourse(a.y, a.x, b.y, b.x, &distance, &bearing, &reverse) &&
                std::isfinite(distance))
                record->length += distance;
        }
    }
    return record;
}

// ---- CDbase ---------------------------------------------------------------------------------

void CDbase::SetPath(const std::string& fullPath)
{
    std::string folder, name, extension;
    SplitFilePath(fullPath, folder, name, extension);
    // No separator is added, so the folder must bring its own.
    path = folder + name;
    title = name;
}

bool CDbase::ReadFieldNames()
{
    // Cleared before the table is opened, so a failure does not leave the names of an earlier one.
    fieldNames.clear();
    DBFHandle dbf = OpenAttributeTable(path);
    if (!dbf)
        return false;
    const int n = DBFGetFieldCount(dbf);
    for (int i = 0; i < n; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        std::string text(name);
        // For a name of blanks only, the search gives npos, and npos + 1 wraps to 0, which erases
        // the whole text.
        text.erase(text.find_last_not_of(' ') + 1);
        fieldNames.push_back(std::move(text));
    }
    DBFClose(dbf);
    return true;
}

// ---- CShape ---------------------------------------------------------------------------------

CShape::CShape()
{
    // The grid points at this object's ellipsoid and the datum at its grid, which is why a CShape
    // cannot be copied: the copy's pointers would still lead into the original. The ellipsoid is
    // set before the constants are computed.
    grid.SetSpheroid(&ellipsoid);
    grid.ComputeConstants();
    datum.SetGrid(&grid);
    // Type 0 makes GetPositionRadians skip the datum transformation.
    datum.m_DatumType = 0;
    datum.m_TableIndex = 0;
}

bool CShape::ReadHeader()
{
    ShapeHandle h(OpenShapeFile(path));
    if (!h)
        return false;
    int count = 0, type = 0;
    SHPGetInfo(h.get(), &count, &type, minBounds, maxBounds);
    recordCount = RecordCountHeld(h.get(), count);
    shapeType = type;
    return true;
}

bool CShape::ReadProjection(const std::string& shapePath)
{
    // An error left from an earlier call would keep HasUsableProjection false for good.
    projectionError.clear();
    std::string text;
    if (!ReadProjectionText(shapePath, text))
        return false;
    if (!ParseWkt(datum, grid, text, geographic, units, projectionError)) {
        // HasUsableProjection looks only at whether this text is empty, so a refusal must always
        // leave some words here.
        if (projectionError.empty())
            projectionError = "the projection file cannot be read";
        return false;
    }
    return true;
}

bool CShape::LoadRecords()
{
    ShapeHandle h(OpenShapeFile(path));
    if (!h)
        return false;
    // Cleared only once the file is open, so a failed call keeps the old records.
    records.clear();
    int count = 0, type = 0;
    SHPGetInfo(h.get(), &count, &type, minBounds, maxBounds);
    recordCount = RecordCountHeld(h.get(), count);
    shapeType = type;
    for (int i = 0; i < recordCount; ++i) {
        auto record = ReadShapeObject(h.get(), i, this);
        // Empty and damaged records are passed over; each kept one carries its number.
        if (!record || !record->object || record->object->nSHPType == SHPT_NULL || record->object->nVertices <= 0)
            continue;
        // The original number is kept because skipped records shift the list: if 1 is empty,
        // record 2 sits in place 1.
        record->index = i;
        records.push_back(std::move(record));
    }
    records.shrink_to_fit();
    return true;
}

// Tries the place equal to the number first, then a binary search, which relies on the ascending
// order LoadRecords produces. If records 0, 2 and 5 were kept out of six, asking for 2 finds 5 in
// place 2 and the search then finds it in place 1; asking for 3 lands on 5 and gives null. Records
// made in memory, numbered -1, are found by place alone, and recordCount must cover them.
ShapeObjectDef* CShape::GetObject(int index) const
{
    if (index < 0 || index >= recordCount)
        return nullptr;
    // No record was passed over before this one (or the list was made in memory, in order).
    const auto at = static_cast<std::size_t>(index);
    if (at < records.size() && records[at] && (records[at]->index == index || records[at]->index < 0))
        return records[at].get();
    const auto found = std::lower_bound(records.begin(), records.end(), index,
                                        [](const auto& record, int i) { return record && record->index < i; });
    return found != records.end() && *found && (*found)->index == index ? found->get() : nullptr;
}

tagXY CShape::GetPositionRadians(double x, double y)
{
    double lat = 0, lon = 0;
    // The prime meridian is added only for geographic files. For projected ones the units are
    // first brought to metres: with a linear unit of 0.3048, an x of 1000 goes to the grid as
    // 304.8.
    if (geographic) {
        lon = x * units.angular + units.primeMeridian;
        lat = y * units.angular;
    } else {
        grid.GridToGeog(x * units.linear, y * units.linear, &lat, &lon);
    }
    if (datum.GetDatumType() != 0) {
        double outLat = 0, outLon = 0;
        datum.TransformGeog(lat, lon, 0, outLat, outLon, nullptr, 1);
        lat = outLat;
        lon = outLon;
    }
    return {lon, lat};
}

tagXY CShape::GetPositionDegrees(double x, double y)
{
    const tagXY r = GetPositionRadians(x, y);
    return {r.x * kRadToDeg, r.y * kRadToDeg};
}

// ---- CShapeFileList -------------------------------------------------------------------------

CShapeFileList::CShapeFileList()
{
    files.AddFileType("SHP");
    CConfigFile config;
    if (config.OpenForRead("Active Shape File")) {
        // Read by place: the three values first, then the colour.
        for (std::int32_t& v : activeValues)
            v = config.ReadInt(0);
        activeColour = config.ReadUInt(255);
    }
    files.Load("Shape Files");
}

CShapeFileList::~CShapeFileList()
{
    RemoveAll();
}

void CShapeFileList::RemoveAll()
{
    // An empty list leaves the redraw flag as it was.
    if (empty())
        return;
    clear();
    redraw = true;
}

bool CShapeFileList::Reload()
{
    // Frees every CShape, so pointers to shapes or their records do not outlive this call.
    RemoveAll();
    files.Load("Shape Files");
    const std::vector<ShapeDisplayDef> display = ReadShapeDisplaySettings();
    for (const std::string& stored : files) {
        // Lists written by earlier versions hold Windows paths.
        const auto local = platform::TranslateStoredPath(stored);
        if (!local)
            continue;
        // When no file matches in any letter case, the plain path is kept; opening it then fails
        // and the file is passed over.
        const std::string path = platform::FindIgnoringCase(*local).value_or(*local);
        auto shape = std::make_unique<CShape>();
        shape->path = path;
        // The result is not tested: a shape whose projection was refused still joins the list, so
        // code that uses its positions has to ask HasUsableProjection first.
        shape->ReadProjection(path);
        shape->table.SetPath(path);
        shape->table.ReadFieldNames();
        // Looked up by the path as stored in the list, not the translated one, so settings have to
        // be saved under that same spelling.
        ApplyShapeDisplay(ShapeDisplayFor(display, stored), *shape);
        if (shape->ReadHeader() && shape->LoadRecords())
            push_back(std::move(shape));
    }
    redraw = true;
    return !empty();
}

CShapeFileList& GetShapeFileList()
{
    static CShapeFileList list;
    return list;
}
