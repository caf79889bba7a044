#include "overlays/Kml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "foundation/Unzipper.h"
#include "foundation/Utf8Text.h"
#include "foundation/XmlLine.h"

namespace {

constexpr FileKind kKmzArchive{"KMZ archive",
                               "Nothing of it is shown; it stays in the list of KMZ files and the file is left as "
                               "it is."};

constexpr double kRadiansPerDegree = 0.017453292519943;

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// The element's name without a namespace prefix.
std::string_view LocalName(const pugi::xml_node& node)
{
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Is(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && EqualsNoCase(LocalName(node), name);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_node c : node.children())
        if (Is(c, name))
            return c;
    return {};
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Element text as the program keeps texts (Windows-1252).
std::string Text(const pugi::xml_node& node) { return Utf8ToCp1252(Trimmed(node.text().get())); }

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ReadNumber(std::string_view field, double& value)
{
    const std::string text = Trimmed(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// "longitude,latitude[,altitude]" in degrees. The altitude is optional in KML (GDAL and most
// programs leave it out for flat data); a tuple that is no position on the earth is refused.
bool ReadTuple(std::string_view tuple, tagXY& position)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = tuple.find(',', start);
        fields.push_back(tuple.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    double lon = 0, lat = 0, altitude = 0;
    if (fields.size() < 2 || fields.size() > 3 || !ReadNumber(fields[0], lon) || !ReadNumber(fields[1], lat) ||
        (fields.size() == 3 && !ReadNumber(fields[2], altitude)))
        return false;
    if (std::fabs(lon) > 180.0 || std::fabs(lat) > 90.0)
        return false;
    position = {lon * kRadiansPerDegree, lat * kRadiansPerDegree};
    return true;
}

std::vector<tagXY> ReadCoordinates(const pugi::xml_node& geometry)
{
    std::vector<tagXY> points;
    const std::string text = Child(geometry, "coordinates").text().get();
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos)
            break;
        auto end = text.find_first_of(" \t\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        tagXY position;
        if (ReadTuple(std::string_view(text).substr(start, end - start), position))
            points.push_back(position);
        at = end;
    }
    return points;
}

// Visits the elements below `top` in document order, without recursion: a document nesting
// a hundred thousand folders must not exhaust the stack. `visit` returns whether to go on into
// the element's children.
template <class Visit>
void ForEachElementBelow(const pugi::xml_node& top, Visit visit)
{
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_element && visit(node) && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == top)
                return;
        }
        node = node.next_sibling();
    }
}

class DocumentReader {
public:
    explicit DocumentReader(CKML& kml) : kml_(kml) {}

    void Walk(const pugi::xml_node& root)
    {
        ForEachElementBelow(root, [this](const pugi::xml_node& child) {
            if (Is(child, "Style") && child.attribute("id"))
                ReadStyle(child);
            else if (Is(child, "Placemark"))
                ReadPlacemark(child);
            else
                return true;
            return false;
        });
    }

private:
    void ReadStyle(const pugi::xml_node& node)
    {
        KMLStyleDef style;
        style.id = Utf8ToCp1252(node.attribute("id").value());
        bool read = false;
        if (pugi::xml_node line = Child(node, "LineStyle")) {
            if (pugi::xml_node width = Child(line, "width")) {
                style.lineWidth = std::atoi(Trimmed(width.text().get()).c_str());
                read = true;
            }
            if (pugi::xml_node colour = Child(line, "color"))
                read = ParseKmlColour(colour.text().get(), style.lineColour) || read;
        }
        if (pugi::xml_node poly = Child(node, "PolyStyle"))
            if (pugi::xml_node colour = Child(poly, "color"))
                read = ParseKmlColour(colour.text().get(), style.polygonColour) || read;
        // A style of icons or labels only says nothing the chart draws.
        if (read)
            kml_.styles.push_back(std::move(style));
    }

    void ReadPlacemark(const pugi::xml_node& node)
    {
        const std::string name = Lower(Text(Child(node, "name")));
        const std::string styleUrl = Lower(Text(Child(node, "styleUrl")));
        ReadGeometries(node, name, styleUrl);
    }

    // Every geometry of the placemark, at any depth (multi-geometries, the outer and inner
    // rings of polygons), becomes its own object with the placemark's name and style.
    void ReadGeometries(const pugi::xml_node& placemark, const std::string& name, const std::string& styleUrl)
    {
        ForEachElementBelow(placemark, [&](const pugi::xml_node& child) {
            if (Is(child, "Point")) {
                const std::vector<tagXY> at = ReadCoordinates(child);
                // A point without a position is left out rather than shown at 0, 0.
                if (at.size() == 1)
                    kml_.points.push_back({name, styleUrl, at[0].x, at[0].y});
                return false;
            }
            if (Is(child, "LineString") || Is(child, "LinearRing")) {
                KMLLineDef line{name, styleUrl, ReadCoordinates(child)};
                if (!line.points.empty())
                    (Is(child, "LineString") ? kml_.lines : kml_.polygons).push_back(std::move(line));
                return false;
            }
            return !Is(child, "Style") && !Is(child, "ExtendedData") && !Is(child, "description");
        });
    }

    CKML& kml_;
};

}  // namespace

bool CKML::ReadDocument(std::string_view text)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default))
        return false;
    const pugi::xml_node root = document.document_element();
    if (!Is(root, "kml"))
        return false;
    DocumentReader(*this).Walk(root);
    return true;
}

bool CKML::Read(const std::string& archivePath)
{
    RemoveAll();
    refusals.clear();
    path = archivePath;
    CUnzipper archive;
    archive.SetArchiveKind(kKmzArchive);
    if (!archive.Open(archivePath)) {
        // An archive refused for its size has been named by its refusal already.
        if (archive.Refused())
            return false;
        refusals = EndsWithNoCase(archivePath, ".kml")
                       ? "The KML file \"" + archivePath +
                             "\" is not shown: KML files are shown only inside a KMZ archive (a zip archive of KML "
                             "files)."
                       : "The KMZ archive \"" + archivePath + "\" is not shown: it is not a zip archive, or it "
                                                              "cannot be read.";
        return false;
    }
    // One budget for the archive, however many entries its directory lists; an entry whose
    // data overlap another's is refused by the reader.
    archive.SetContentLimit(kMaxKmlBytes);
    archive.SetArchiveBudget(kMaxKmlBytes);
    // The KML files at the top level, in the order of their names (letter case ignored). Each
    // is parsed as it is read, so that one document at a time is held.
    std::vector<std::pair<std::string, CUnzipper::EntryPosition>> documents;
    do {
        UnzipEntryInfo info;
        CUnzipper::EntryPosition at;
        if (!archive.GetFileInfo(info) || info.isFolder || !EndsWithNoCase(info.fileName, ".kml") ||
            info.fileName.find_first_of("/\\") != std::string::npos || !archive.GetEntryPosition(at))
            continue;
        documents.emplace_back(info.fileName, at);
    } while (archive.GotoNextFile());
    std::stable_sort(documents.begin(), documents.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    // What was refused is said once for the archive, naming each entry (the first few of an
    // archive that lists thousands).
    constexpr std::size_t kEntriesNamed = 5;
    std::size_t refused = 0;
    for (const auto& document : documents) {
        std::string bytes;
        if (archive.GoToEntry(document.second) && archive.ReadCurrentFile(bytes)) {
            ReadDocument(bytes);
            continue;
        }
        if (++refused > kEntriesNamed)
            continue;
        refusals += "\n" + (archive.LastError().empty()
                                ? "The entry \"" + document.first + "\" cannot be read."
                                : archive.LastError());
    }
    if (refused > kEntriesNamed)
        refusals += "\n" + std::to_string(refused - kEntriesNamed) + " more entries were not read.";
    if (refused > 0)
        refusals = "The KMZ archive \"" + archivePath + "\" is " +
                   (HasObjects() ? "shown without what these entries hold:" : "not shown: these entries cannot be read:") +
                   refusals;
    else if (!HasObjects())
        refusals = "The KMZ archive \"" + archivePath +
                   "\" is not shown: no KML file at its top level holds a point, line or polygon.";
    return HasObjects();
}

void CKML::RemoveAll()
{
    styles.clear();
    points.clear();
    lines.clear();
    polygons.clear();
}

KMLStyleDef CKML::GetStyle(std::string_view url) const
{
    if (!url.empty() && url.front() == '#')
        url.remove_prefix(1);
    for (const KMLStyleDef& style : styles)
        if (EqualsNoCase(style.id, url))
            return style;
    return DefaultStyle();
}

CKMLFileList::CKMLFileList()
{
    files.AddFileType("KMZ");
    files.Load("KMZ Files");
}

void CKMLFileList::RemoveAll()
{
    if (!empty())
        changed = true;
    clear();
}

bool CKMLFileList::Reload()
{
    RemoveAll();
    refusals_.clear();
    files.Load("KMZ Files");
    for (const std::string& archive : files) {
        auto kml = std::make_unique<CKML>();
        const bool any = kml->Read(archive);
        if (!kml->refusals.empty())
            refusals_.push_back(kml->refusals);
        if (any)
            push_back(std::move(kml));
    }
    changed = !empty();
    return changed;
}

CKMLFileList& GetKmlFileList()
{
    static CKMLFileList list;
    return list;
}
