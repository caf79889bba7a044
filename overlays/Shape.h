#pragma once
// Shape files (".shp" geometry with its ".shx" index, ".dbf" attributes, ".prj" projection)
// read through shapelib: one file's records and display settings (CShape), its attribute
// table (CDbase), the files shown on the chart (CShapeFileList) and the record reader that
// adds each record's geodesic length (ReadShapeObject).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <shapefil.h>

#include "foundation/FileList.h"
#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "overlays/ProjectionFile.h"

struct ShapeObjectDeleter {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

class CShape;

// One record: shapelib's record and the geodesic length of its lines in metres.
struct ShapeObjectDef {
    std::unique_ptr<SHPObject, ShapeObjectDeleter> object;
    double length = 0;
    // The record's number in the file; -1 for a record made in memory, found by its place in
    // the list.
    int index = -1;

    int Type() const { return object->nSHPType; }
    int VertexCount() const { return object->nVertices; }
    int PartCount() const { return object->nParts; }
    // The vertex range [first, end) of part `part`, clamped to the vertices.
    void PartRange(int part, int& first, int& end) const;
};

// shapelib's open calls without its messages on the standard error: a file that cannot be
// opened is reported by the caller. Null when the file cannot be opened.
SHPHandle OpenShapeFile(const std::string& path);
DBFHandle OpenAttributeTable(const std::string& path);

// Kinds of record by shape type: points (1, 8, 11, 18, 21, 28), lines (3, 13, 23),
// polygons (5, 15, 25); anything else (null, multipatch) is none of them.
bool IsPointShape(int type);
bool IsLineShape(int type);
bool IsPolygonShape(int type);

// Record `index` of an open file with its length: the sum of the geodesic steps within each
// part (not the jump from one part to the next) for line, polygon and multipatch records, 0
// for the others. The vertices are turned into positions by the shape's projection when a
// shape is given, else taken as degrees; a step whose end is no position adds nothing.
// Null for an index outside the records or a record shapelib cannot read.
std::unique_ptr<ShapeObjectDef> ReadShapeObject(SHPHandle handle, int index, CShape* shape = nullptr);

// The attribute table of a shape file.
class CDbase {
public:
    virtual ~CDbase() = default;
    // Path without extension (folder and name) and the title (name) of a full path.
    void SetPath(const std::string& fullPath);
    // The field names in field order, blanks at their ends removed. False (no names) when the
    // table cannot be opened.
    bool ReadFieldNames();

    std::string path;
    std::string title;
    std::vector<std::string> fieldNames;
};

class CShape {
public:
    // WGS 84, geographic, no datum shift, visible, grey.
    CShape();
    virtual ~CShape() = default;
    CShape(const CShape&) = delete;
    CShape& operator=(const CShape&) = delete;

    // The header of `path`: record count, shape type, bounds. False (nothing changed) when the
    // file cannot be opened. The count is no more than the ".shp" can hold (12 bytes for the
    // smallest record), whatever the ".shx" index claims.
    bool ReadHeader();
    // The ".prj" beside the file. False when there is none (the shape stays geographic WGS 84);
    // also false, with `projectionError` set, when its text is not understood.
    bool ReadProjection(const std::string& shapePath);
    // False when the ".prj" named a system the program cannot convert: the coordinates are then
    // not positions, and the file is neither drawn nor imported.
    bool HasUsableProjection() const { return projectionError.empty(); }
    // Reads every record into the list (what the overlay loader does for displayed files).
    // Empty records (null shapes, no vertices) and damaged ones are not kept: an index of
    // millions of empty entries costs no memory. False when the file cannot be opened.
    bool LoadRecords();

    // The record numbered `index`; null when it is negative, not below the record count, or
    // the record was empty or damaged.
    ShapeObjectDef* GetObject(int index) const;

    // A file coordinate pair as longitude (x) and latitude (y) in radians.
    tagXY GetPositionRadians(double x, double y);
    tagXY GetPositionDegrees(double x, double y);

    std::vector<std::unique_ptr<ShapeObjectDef>> records;

    CDatum datum;
    CSpheroid ellipsoid;
    CGrid grid;
    std::uint8_t geographic = 1;
    WktUnits units;
    std::string projectionError;
    std::string path;
    std::int32_t recordCount = 0;
    std::int32_t shapeType = 0;
    double minBounds[4] = {0, 0, 0, 0};
    double maxBounds[4] = {0, 0, 0, 0};
    CDbase table;
    std::uint8_t visible = 1;
    std::int16_t lineWidth = 0;
    std::int16_t penValue2 = 1;
    std::uint32_t colour = 0x808080;
    std::int16_t penValue4 = 0;
    std::int32_t values[2] = {0, 0};
    std::uint8_t filled = 0;
    std::int16_t value = 0;
};

// The shape files shown on the chart.
class CShapeFileList : public std::vector<std::unique_ptr<CShape>> {
public:
    // Loads the file list from "Shape Files" and the values of "Active Shape File".
    CShapeFileList();
    ~CShapeFileList();
    CShapeFileList(const CShapeFileList&) = delete;
    CShapeFileList& operator=(const CShapeFileList&) = delete;

    // Frees every shape and sets the redraw flag; nothing happens when the list is empty.
    void RemoveAll();
    // Reads the list of "Shape Files" again and every listed file (projection, header and
    // records) into the list, replacing what it held; a file that cannot be opened is passed
    // over. True when a file was read.
    bool Reload();

    CFileList files;
    bool redraw = false;
    std::int32_t activeValues[3] = {0, 0, 0};
    std::uint32_t activeColour = 255;
};

// The program's one list of shown shape files, made on first use (not yet read: `Reload` reads
// the files).
CShapeFileList& GetShapeFileList();
