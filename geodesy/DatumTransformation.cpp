// The transformation methods of the datum, one per datum type, chosen from a table.

#include "geodesy/Datum.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/GeodesyFileLimits.h"

#include "foundation/DataFolders.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <optional>
#include <vector>

namespace {

using geodesy::kArcSecond;
using geodesy::kDegree;

// Held in radians, about 1.0821, because the record's latitude is compared with it directly.
constexpr double kNorwayBand = 62 * kDegree;

using Method = bool (CDatum::*)(DatumPointDef&, DatumPointDef&, int);

// The file-name part of a title or path: the title the file is known by.
std::string TitleOf(const std::string& titleOrPath)
{
    // Both forms a caller may pass end up the same: data/North.dmf gives North, and a plain North
    // stays North.
    std::string name = std::filesystem::path(titleOrPath).filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Reads one line up to a line feed (not kept; a CR before it is dropped too).
bool ReadLine(std::istream& in, std::string& line)
{
    // A last line without a line feed still counts; the read fails only when no characters are
    // left. Exactly one line feed is consumed, so the binary block after the text lines starts at
    // the very next byte.
    if (!std::getline(in, line))
        return false;
    // The text comes from a memory stream, which does not translate line ends. A CR left in place
    // would become part of an ellipsoid name and spoil its lookup.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

}  // namespace

// The input side depends on the direction: `from` is read for +1 and `to` for -1, and the other
// record is filled. The input must be complete beforehand, since the methods start from different
// parts of it: the Helmert types from x, y, z, the affine type from easting and northing, the
// others from latitude and longitude.
bool CDatum::Transform(DatumPointDef& from, DatumPointDef& to, int direction)
{
    // Indexed by datum type + 1.
    static constexpr Method kMethods[] = {
        &CDatum::TransformNothing,  // -1 geographicals only
        &CDatum::TransformCopy,     // 0 grid to grid
        &CDatum::HelmertShift,      // 1 Helmert table
        &CDatum::TransformOstn,     // 2 OSTN15
        &CDatum::TransformNorway,   // 3 Norway
        &CDatum::TransformNadcon,   // 4 NADCON
        &CDatum::TransformNtv2,     // 5 Canada NTv2
        &CDatum::HelmertShift,      // 6 datum to datum
        &CDatum::HelmertShift,      // 7 user datum model
        &CDatum::TransformShift,    // 8 user shift
        &CDatum::TransformAffine,   // 9 user grid to grid
    };
    // Type -1 lands in slot 0 and type 9 in slot 10, so a new type needs its entry at the matching
    // place. The direction is checked strictly here because the methods take any value other than
    // 1 as the way back.
    const int slot = m_DatumType + 1;
    if (slot < 0 || slot >= static_cast<int>(std::size(kMethods)) || (direction != 1 && direction != -1))
        return false;
    return (this->*kMethods[slot])(from, to, direction);
}

// The conditional yields the records themselves, so one statement serves both directions. The
// whole record is copied, grid values and height included, and nothing is projected anew.
bool CDatum::TransformNothing(DatumPointDef& from, DatumPointDef& to, int direction)
{
    (direction == 1 ? to : from) = (direction == 1 ? from : to);
    return true;
}

bool CDatum::TransformCopy(DatumPointDef& from, DatumPointDef& to, int direction)
{
    return TransformNothing(from, to, direction);
}

// The leading :: in the body is needed: the member hides the free function of the same name, and
// an unqualified call would look no further than the class.
void CDatum::HelmertTransform(double& outX, double& outY, double& outZ, int direction, double x, double y,
                              double z) const
{
    ::HelmertTransform(m_Helmert, direction, x, y, z, outX, outY, outZ, EpochFor(m_Helmert));
}

double CDatum::EpochFor(const HelmertBlock& block) const
{
    // Reading the clock and the local time zone costs more than the transformation itself.
    return block.timeDependent == 1 && block.useFixedEpoch != 1 ? HelmertEpochNow() : 0;
}

double CDatum::HelmertEpochNow() const
{
    // Zero marks the test epoch as unset. Without a test value a time-dependent block gives
    // results that drift with the date, so expected values in a test need a fixed epoch.
    return m_epochForTests != 0 ? m_epochForTests : DecimalYear(std::time(nullptr));
}

bool CDatum::HelmertShift(DatumPointDef& from, DatumPointDef& to, int direction)
{
    return HelmertShiftWith(m_Helmert, from, to, direction);
}

// The block is a parameter so that the Norwegian method can pass a temporary one while the datum's
// own stays unchanged. The geocentric coordinates of the input record must be filled already, as
// the height and longitude are recovered from them alone. On failure the output record may hold
// new x, y, z beside old angles, so it may be used only after true.
bool CDatum::HelmertShiftWith(const HelmertBlock& block, DatumPointDef& from, DatumPointDef& to, int direction)
{
    const double now = EpochFor(block);
    if (direction == 1) {
        ::HelmertTransform(block, 1, from.x, from.y, from.z, to.x, to.y, to.z, now);
        // The grid's ellipsoid comes before the separately attached one, because the projection
        // that follows works on the grid's; latitude and easting must refer to the same figure.
        CSpheroid* spheroid = m_pToGrid && m_pToGrid->GetSpheroid() ? m_pToGrid->GetSpheroid() : m_pToSpheroid;
        if (!spheroid)
            return false;
        // The input latitude is a close first guess, since the two datums' latitudes for one place
        // differ only slightly.
        double lat = from.lat, lon = 0, height = 0;
        if (!spheroid->GeocentricToGeog(to.x, to.y, to.z, lat, lon, height))
            return false;
        // Filling the record derives x, y, z again from the grid's ellipsoid. The Helmert result
        // is kept aside and put back, so the record holds the transformed values themselves and
        // not a recomputed set.
        const double x = to.x, y = to.y, z = to.z;
        FillPointFromGeog(to, m_pToGrid, lon, height, lat);
        to.x = x, to.y = y, to.z = z;
        return true;
    }
    ::HelmertTransform(block, -1, to.x, to.y, to.z, from.x, from.y, from.z, now);
    double lat = to.lat, lon = 0, height = 0;
    if (!m_FromSpheroid.GeocentricToGeog(from.x, from.y, from.z, lat, lon, height))
        return false;
    const double x = from.x, y = from.y, z = from.z;
    FillPointFromGeog(from, &m_FromGrid, lon, height, lat);
    from.x = x, from.y = y, from.z = z;
    return true;
}

// Works on plain numbers and projects nothing, which spares both grid projections when only
// latitude and longitude are wanted. The steps must match HelmertShiftWith, or a position would
// depend on which way it was asked for. After false the outputs mean nothing: outLat may still
// hold the input latitude.
bool CDatum::HelmertGeog(double lat, double lon, double height, double& outLat, double& outLon, double& outHeight,
                         int direction) const
{
    const double now = EpochFor(m_Helmert);
    double x = 0, y = 0, z = 0, hx = 0, hy = 0, hz = 0;
    outLat = lat;  // starts the iteration of the geocentric inverse
    if (direction == 1) {
        const CSpheroid* spheroid = m_pToGrid && m_pToGrid->GetSpheroid() ? m_pToGrid->GetSpheroid() : m_pToSpheroid;
        if (!spheroid)
            return false;
        ::GeogToGeocentric(m_FromSpheroid, lat, lon, height, x, y, z);
        ::HelmertTransform(m_Helmert, 1, x, y, z, hx, hy, hz, now);
        return spheroid->GeocentricToGeog(hx, hy, hz, outLat, outLon, outHeight);
    }
    if (!m_pToSpheroid)
        return false;
    ::GeogToGeocentric(*m_pToSpheroid, lat, lon, height, x, y, z);
    ::HelmertTransform(m_Helmert, -1, x, y, z, hx, hy, hz, now);
    return m_FromSpheroid.GeocentricToGeog(hx, hy, hz, outLat, outLon, outHeight);
}

bool CDatum::TransformOstn(DatumPointDef& from, DatumPointDef& to, int direction)
{
    if (direction == 1) {
        double e = 0, n = 0;
        const bool inside = m_OSTN15.Etrs89ToGrid(from.lat, from.lon, e, n);
        // OSTN yields national easting and northing, so latitude and longitude of the to side come
        // from the inverse projection of the to grid. Outside the covered area a null grid is
        // passed, which stores the bare values and projects nothing. The height passes through
        // unchanged.
        FillPointFromGrid(to, inside ? m_pToGrid : nullptr, n, from.height, e);
        return inside;
    }
    double e = 0, n = 0, lat = 0, lon = 0;
    // The order matters: the null test guards the projection, and the projection fills the e and n
    // that the OSTN step then reads.
    const bool inside = m_pToGrid && m_pToGrid->GeogToGrid(to.lat, to.lon, &e, &n) &&
                        m_OSTN15.GridToEtrs89(e, n, lat, lon);
    FillPointFromGeog(from, inside ? &m_FromGrid : nullptr, lon, to.height, lat);
    return inside;
}

bool CDatum::TransformNorway(DatumPointDef& from, DatumPointDef& to, int direction)
{
    if (m_TableIndex == 1 || m_TableIndex == 2) {
        // The southern or northern set by the latitude of the input, chosen for this
        // conversion only: the datum itself is not re-selected.
        const DatumPointDef& input = direction == 1 ? from : to;
        // 61.9 degrees takes row 1 and exactly 62 takes row 2. The selected index only says that
        // the pair is in use; it does not decide which of the two sets applies.
        const HelmertRow& row = NorwayRows()[input.lat < kNorwayBand ? 1 : 2];
        HelmertBlock block;
        // The table rows hold the signs of the original sides, whereas ReverseDirection negates
        // only the stored block. With exchanged sides the southern dX of 90.365 must therefore
        // enter as -90.365. The direction argument is a separate matter and is passed on as it is.
        const double s = m_Direction == -1 ? -1 : 1;  // the stored side exchange negates them
        block.dX = s * row.dX, block.dY = s * row.dY, block.dZ = s * row.dZ;
        block.rX = s * row.rX, block.rY = s * row.rY, block.rZ = s * row.rZ, block.scale = s * row.scale;
        block.convention = row.convention;
        return HelmertShiftWith(block, from, to, direction);
    }
    if (m_TableIndex != 0)
        return HelmertShift(from, to, direction);
    if (!m_pToSpheroid)
        return false;
    const DatumPointDef& input = direction == 1 ? from : to;
    double lat = 0, lon = 0, height = 0;
    // Both directions are handed over: m_Direction tells how the stored block is oriented, and the
    // argument tells which way this conversion goes.
    NorwayTransform(m_Helmert, m_FromSpheroid, *m_pToSpheroid, m_Direction, direction, input.lat, input.lon,
                    input.height, lat, lon, height, HelmertEpochNow());
    if (direction == 1)
        FillPointFromGeog(to, m_pToGrid, lon, height, lat);
    else
        FillPointFromGeog(from, &m_FromGrid, lon, height, lat);
    return true;
}

// A conversion here also changes the datum: the description is rewritten with the area used, or
// with an out-of-limits text, and the area records are passed on for the lookup. NADCON is
// horizontal only, so the height is carried over.
bool CDatum::TransformNadcon(DatumPointDef& from, DatumPointDef& to, int direction)
{
    const DatumPointDef& input = direction == 1 ? from : to;
    const std::string& folder = m_nadconFolder.empty() ? NadconFolder() : m_nadconFolder;
    // Each step: forward (true) or inverse, in area 1 or 2.
    struct Step {
        bool forward;
        int area;
        // In a chain this differs from m_TableIndex: NAD27 to HPGN is row 4, but its two steps
        // look up their areas as rows 0 and 2.
        int row;  // the datum row the step stands for (which table finds its area)
    };
    std::vector<Step> steps;
    switch (m_TableIndex) {
    case 0: steps = {{direction == 1, 1, 0}}; break;
    case 1: steps = {{direction != 1, 1, 1}}; break;
    case 2: steps = {{direction == 1, 2, 2}}; break;
    case 3: steps = {{direction != 1, 2, 3}}; break;
    // NAD27 reaches HPGN by way of NAD83: area 1 forward, then area 2 forward. The way back undoes
    // the last step first, so both the order and the sense are turned round. Row 5 is the mirror
    // image of this.
    case 4:
        steps = direction == 1 ? std::vector<Step>{{true, 1, 0}, {true, 2, 2}} : std::vector<Step>{{false, 2, 3}, {false, 1, 1}};
        break;
    case 5:
        steps = direction == 1 ? std::vector<Step>{{false, 2, 3}, {false, 1, 1}} : std::vector<Step>{{true, 1, 0}, {true, 2, 2}};
        break;
    default: return false;
    }
    // The NADCON functions work in degrees, the record in radians; the result is turned back when
    // the output is filled.
    double lat = input.lat / kDegree, lon = input.lon / kDegree;
    bool ok = true;
    for (const Step& s : steps) {
        NadconAreaDef& area = s.area == 1 ? m_Nadcon1 : m_Nadcon2;
        double outLat = 0, outLon = 0;
        // Each step starts from the previous step's output. Once one fails, `ok` keeps the later
        // ones from running on a position that is not valid.
        ok = ok && (s.forward ? NadconForward(outLat, outLon, area, s.row, lat, lon, folder)
                              : NadconInverse(outLat, outLon, area, s.row, lat, lon, folder));
        lat = outLat, lon = outLon;
    }
    // For the two-step rows the HPGN area is the one shown. A result without a file prefix is
    // treated as out of limits as well, since no area was found for it.
    const NadconAreaDef& shown = m_TableIndex <= 1 ? m_Nadcon1 : m_Nadcon2;
    if (ok && !shown.filePrefix.empty()) {
        m_Description = "  (" + shown.filePrefix + ")";
    } else {
        m_Description = (m_TableIndex <= 1 || m_TableIndex == 5) ? " (Out Of Limits)" : "(Out Of Limits)";
        lat = lon = 0;
        ok = false;
    }
    DatumPointDef& output = direction == 1 ? to : from;
    FillPointFromGeog(output, ok ? (direction == 1 ? m_pToGrid : &m_FromGrid) : nullptr, lon * kDegree,
                      input.height, lat * kDegree);
    return ok;
}

bool CDatum::TransformNtv2(DatumPointDef& from, DatumPointDef& to, int direction)
{
    // The grids are filled on the loader's thread; wait until it has ended.
    WaitForNtv2Loader();
    const DatumPointDef& input = direction == 1 ? from : to;
    double lat = 0, lon = 0;
    // Direction +1 goes from NAD83 to NAD27, against the sense of the published shifts, hence the
    // inverse. The return value is the number of the sub-grid used, and a negative one means that
    // none covers the point.
    const int grid = direction == 1 ? m_NTv2.Inverse(lat, lon, input.lat, input.lon)
                                    : m_NTv2.Forward(lat, lon, input.lat, input.lon);
    const bool ok = grid >= 0;
    if (!ok)
        lat = lon = 0;
    DatumPointDef& output = direction == 1 ? to : from;
    // A null grid for a failed lookup prevents the zeroed position from being projected into a
    // plausible easting and northing.
    FillPointFromGeog(output, ok ? (direction == 1 ? m_pToGrid : &m_FromGrid) : nullptr, lon, input.height, lat);
    return ok;
}

bool CDatum::TransformShift(DatumPointDef& from, DatumPointDef& to, int direction)
{
    const DatumPointDef& input = direction == 1 ? from : to;
    // The direction serves as the sign, so the way back subtracts exactly what the way out added.
    // A latShift of 3.6 arc-seconds adds 0.001 degrees for +1 and takes it off for -1.
    const double s = direction;
    const double lat = input.lat + s * m_Shift.latShift * kArcSecond;
    const double lon = input.lon + s * m_Shift.lonShift * kArcSecond;
    const double height = input.height + s * m_Shift.heightShift;
    FillPointFromGeog(direction == 1 ? to : from, direction == 1 ? m_pToGrid : &m_FromGrid, lon, height, lat);
    return true;
}

bool CDatum::TransformAffine(DatumPointDef& from, DatumPointDef& to, int direction)
{
    const DatumPointDef& input = direction == 1 ? from : to;
    double e = 0, n = 0;
    if (!AffineGridShift(direction, m_Affine, input.easting, input.northing, e, n))
        return false;
    // The northing comes before the height and the easting last. All are doubles, so a swapped
    // pair would compile and give a wrong position.
    FillPointFromGrid(direction == 1 ? to : from, direction == 1 ? m_pToGrid : &m_FromGrid, n, input.height, e);
    return true;
}

// Names, axes and signs return to their old values when this is called twice. The to ellipsoid and
// grid are lent, so their owner sees the exchange too. m_Direction is not touched here; whoever
// calls this keeps it in step.
void CDatum::ReverseDirection()
{
    if (!m_pToSpheroid)
        return;
    std::swap(m_FromDatum, m_ToDatum);
    CSpheroid& a = m_FromSpheroid;
    CSpheroid& b = *m_pToSpheroid;
    std::swap(a.m_name, b.m_name);
    std::swap(a.m_remark, b.m_remark);
    std::swap(a.m_epsgCode, b.m_epsgCode);
    // The first ellipsoid is overwritten on the next line, so its axis and flattening are saved
    // first. The geodesic method is not exchanged and stays with its side.
    const double aA = a.m_a, aF = a.m_invF;
    a.SetAxisAndFlattening(b.m_a, b.m_invF);
    b.SetAxisAndFlattening(aA, aF);
    if (m_pToGrid) {
        // Each grid takes the other's labels, re-found on its new ellipsoid.
        const CGrid fromCopy = m_FromGrid;
        // Both grids are copied before either is searched for again, as the first search replaces
        // labels the second still needs. This comes after the axes were exchanged, so each grid is
        // found on its new ellipsoid.
        const CGrid toCopy = *m_pToGrid;
        (void)m_FromGrid.FindGrid(toCopy.m_GridLabel.c_str(), toCopy.m_ZoneLabel.c_str(), toCopy.m_Family,
                                  toCopy.m_Variant);
        (void)m_pToGrid->FindGrid(fromCopy.m_GridLabel.c_str(), fromCopy.m_ZoneLabel.c_str(), fromCopy.m_Family,
                                  fromCopy.m_Variant);
    }
    for (double* v : {&m_Helmert.dX, &m_Helmert.dY, &m_Helmert.dZ, &m_Helmert.rX, &m_Helmert.rY, &m_Helmert.rZ,
                      &m_Helmert.scale, &m_Shift.lonShift, &m_Shift.latShift, &m_Shift.heightShift})
        *v = -*v;
}

bool CDatum::ReadDatumFile(const std::string& titleOrPath, const char* extension, void* block, std::size_t size)
{
    // The old transformation is cleared before the file is looked at, so a failed read does not
    // leave the previous parameters in force under the new title.
    ClearTransformation();
    m_Direction = 1;
    m_fileError.clear();
    m_fileRefused = false;
    if (titleOrPath.empty()) {
        m_fileError = "No datum file was named.";
        return false;
    }
    m_FileTitle = TitleOf(titleOrPath);
    const std::string wanted = GetGlobalDataFolder() + m_FileTitle + "." + extension;
    const std::optional<std::string> path = platform::FindIgnoringCase(wanted);
    std::string file;
    const WholeRead read =
        path ? ReadWholeFileWithin(*path, geodesy::kMaxDatumFileBytes, geodesy::kDatumFile, file) : WholeRead::Missing;
    if (read == WholeRead::Missing || read == WholeRead::Failed)
        m_fileError = "Cannot open the datum file " + wanted + ".";
    m_fileRefused = read == WholeRead::Refused;
    if (m_fileRefused)
        m_fileError = "The datum file " + *path + " is larger than a datum file may be.";
    std::istringstream in(std::move(file));
    std::string fromDatum, toDatum, description, fromName, fromRemark, toName, toRemark;
    // The block is read into a buffer of its own and reaches the caller's memory only after the
    // ellipsoids were found as well. A refused file leaves that memory untouched.
    std::vector<unsigned char> bytes(size);
    // Seven lines, then the block whole: a short file is refused, not half read.
    bool ok = read == WholeRead::Read && ReadLine(in, fromDatum) && ReadLine(in, toDatum) && ReadLine(in, description) &&
              ReadLine(in, fromName) && ReadLine(in, fromRemark) && ReadLine(in, toName) && ReadLine(in, toRemark) &&
              in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (ok) {
        // Ellipsoids the program does not know leave no usable axes: refuse the file.
        CSpheroid from, to;
        // The to ellipsoid is looked up only when the datum has one to receive it; otherwise an
        // unknown name on that side does not matter.
        ok = from.FindSpheroid(fromName, fromRemark) && (!m_pToSpheroid || to.FindSpheroid(toName, toRemark));
        if (ok) {
            m_FromDatum = fromDatum;
            m_ToDatum = toDatum;
            m_Description = description;
            // The geodesic method belongs to the datum's side and not to the file, so it is
            // carried across the assignment that would overwrite it.
            const int method = m_FromSpheroid.m_geodesicMethod;
            m_FromSpheroid = from;
            m_FromSpheroid.m_geodesicMethod = method;
            if (m_pToSpheroid) {
                const int toMethod = m_pToSpheroid->m_geodesicMethod;
                *m_pToSpheroid = to;
                m_pToSpheroid->m_geodesicMethod = toMethod;
            }
            std::memcpy(block, bytes.data(), size);
        }
    }
    // An empty error text at this point means the file was read, so `path` holds a value and may
    // be dereferenced; missing, failed and refused reads have set their text above.
    if (!ok && m_fileError.empty())
        m_fileError = "The datum file " + *path + " is short or names an ellipsoid that cannot be found.";
    if (!ok) {
        m_FromSpheroid.SetSpheroid(CSpheroid::kDefaultEntry);
        if (m_pToSpheroid)
            m_pToSpheroid->SetSpheroid(20);
    }
    // This also runs after a failure, so the datum has something to show: a file called North
    // without a description line appears as North.
    if (m_Description.empty())
        m_Description = m_FileTitle;
    return ok;
}

bool CDatum::LoadDmfFile(const std::string& title)
{
    // The type is set before the read and not put back here when it fails; the return value tells
    // the caller that no parameters were loaded.
    m_DatumType = UserDatumModel;
    unsigned char bytes[HelmertBlock::kSize];
    if (!ReadDatumFile(title, kDmfExtension, bytes, sizeof bytes))
        return false;
    // Decoding comes only after a successful read, because until then the bytes are uninitialized.
    m_Helmert = HelmertBlock::FromBytes(bytes);
    return true;
}

bool CDatum::LoadGsfFile(const std::string& title)
{
    m_DatumType = UserShift;
    unsigned char bytes[ShiftBlock::kSize];
    if (!ReadDatumFile(title, kGsfExtension, bytes, sizeof bytes))
        return false;
    m_Shift = ShiftBlock::FromBytes(bytes);
    return true;
}

bool CDatum::LoadGrdFile(const std::string& title)
{
    m_DatumType = UserGridToGrid;
    unsigned char bytes[AffineBlock::kSize];
    const bool read = ReadDatumFile(title, kGrdExtension, bytes, sizeof bytes);
    if (read)
        m_Affine = AffineBlock::FromBytes(bytes);
    // Runs after a failed read too, so the matrix agrees with whatever parameters the block now
    // holds. That is why the result is kept in a variable and there is no early return as in the
    // other two loaders.
    m_Affine.DeriveMatrix();
    return read;
}
