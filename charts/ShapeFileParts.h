#pragma once
// Shape files opened for reading through the one reader. Shapelib opens each part of a layer
// itself (".shp", ".shx", ".dbf" and the ".cpg" beside it) through the hooks it is given: these
// hooks open every part with OpenFileWithin, so each is sized against its kind's limit before
// shapelib reads a byte of it, recorded as read, and a part past its limit is refused by name
// (said once) and left as it is; shapelib then sees a file it cannot open.

#include "foundation/FileReadLimit.h"

#include <shapefil.h>

#include <cstdint>
#include <cstring>
#include <strings.h>
#include <string>

namespace shapefiles {

// A layer's shapes and its index. Shapelib reads the index (8 bytes a record) whole and a shape
// at a time; the overlay keeps every shape, each vertex as four numbers (twice its 16 bytes in
// the file). The largest layers used as overlays, a full-resolution world coastline or a
// country's fishing-area polygons, are some 150 MB: 256 MiB leaves room and keeps the overlay
// within about half a gigabyte.
inline constexpr std::uint64_t kMostShapeBytes = std::uint64_t{256} << 20;
// The attribute table is read a record at a time; a table of a million records of 200 bytes is
// the largest beside such a layer.
inline constexpr std::uint64_t kMostTableBytes = std::uint64_t{256} << 20;
// The code page file holds the name of one character set ("UTF-8", "1252").
inline constexpr std::uint64_t kMostCodePageBytes = 4096;

inline constexpr FileKind kShapeFile{"shape file", "Nothing of it is shown or imported; the file is left as it is."};
inline constexpr FileKind kShapeTable{"shape attribute table",
                                      "Nothing of its layer is shown or imported; the file is left as it is."};
inline constexpr FileKind kShapeCodePage{"shape code page file",
                                         "Nothing of its layer is shown or imported; the file is left as it is."};

// The part's limit and kind from its extension, in either letter case.
inline void PartLimit(const char* path, std::uint64_t& mostBytes, const FileKind*& kind)
{
    const char* dot = std::strrchr(path, '.');
    const auto is = [dot](const char* extension) { return dot && strcasecmp(dot + 1, extension) == 0; };
    if (is("dbf")) {
        mostBytes = kMostTableBytes;
        kind = &kShapeTable;
    } else if (is("cpg")) {
        mostBytes = kMostCodePageBytes;
        kind = &kShapeCodePage;
    } else {
        mostBytes = kMostShapeBytes;
        kind = &kShapeFile;
    }
}

// Whether a part may be opened: Refused (and said) when it is past its limit, so that a caller
// says nothing more about a layer already refused by name.
inline WholeRead CheckPartWithin(const std::string& path)
{
    std::uint64_t mostBytes = 0;
    const FileKind* kind = nullptr;
    PartLimit(path.c_str(), mostBytes, kind);
    return CheckFileWithin(path, mostBytes, *kind);
}

// Shapelib's open: reading only (these hooks never write), through the one reader.
inline SAFile OpenPartWithin(const char* path, const char* access)
{
    if (!path || !access || std::strpbrk(access, "wa+"))
        return nullptr;
    std::uint64_t mostBytes = 0;
    const FileKind* kind = nullptr;
    PartLimit(path, mostBytes, kind);
    return reinterpret_cast<SAFile>(OpenFileWithin(path, mostBytes, *kind).release());
}

// The default hooks (standard files) with the open above; `error` replaces shapelib's messages
// to the standard error when given.
inline SAHooks ReadingHooks(void (*error)(const char*) = nullptr)
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = &OpenPartWithin;
    if (error)
        hooks.Error = error;
    return hooks;
}

// A layer's shapes (path with or without ".shp") and its attribute table, opened for reading.
inline SHPHandle OpenShapesWithin(const std::string& path, void (*error)(const char*) = nullptr)
{
    SAHooks hooks = ReadingHooks(error);
    return SHPOpenLL(path.c_str(), "rb", &hooks);  // read-bounded: every part opens through OpenPartWithin
}

inline DBFHandle OpenTableWithin(const std::string& path, void (*error)(const char*) = nullptr)
{
    SAHooks hooks = ReadingHooks(error);
    return DBFOpenLL(path.c_str(), "rb", &hooks);  // read-bounded: every part opens through OpenPartWithin
}

}  // namespace shapefiles
