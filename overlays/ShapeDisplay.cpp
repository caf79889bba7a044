/*
 * Keeps how each shape file is drawn, keyed by its path, in one settings file, and copies a file's
 * entry onto its CShape. Values are read by place, five to an entry after a count, so the reader
 * and the writer must keep the same order. The list is a plain vector owned by the caller, and
 * changes to it last only once SaveShapeDisplaySettings has written them.
 */
#include "overlays/ShapeDisplay.h"

#include <algorithm>

#include "foundation/ConfigFile.h"
#include "overlays/Shape.h"

namespace {

constexpr const char* kOwner = "Shape File Display";

// A template so that a const list gives a const iterator and SetShapeDisplay gets one it can write
// through. Paths must match exactly, letter case included.
template <typename Settings>
auto FindPath(Settings& settings, const std::string& path)
{
    return std::find_if(settings.begin(), settings.end(), [&](const ShapeDisplayDef& d) { return d.path == path; });
}

}  // namespace

std::vector<ShapeDisplayDef> ReadShapeDisplaySettings()
{
    std::vector<ShapeDisplayDef> settings;
    CConfigFile config;
    if (!config.OpenForRead(kOwner))
        return settings;
    // The limits keep a damaged count from being negative or driving a near endless loop.
    const int count = std::clamp(config.ReadInt(0), 0, 100000);
    for (int i = 0; i < count; ++i) {
        ShapeDisplayDef def;
        def.path = config.ReadText();
        def.visible = config.ReadBool(def.visible);
        // Keeps the low 24 bits: 0xFF112233 becomes 0x112233.
        def.colour = config.ReadUInt(def.colour) & 0xFFFFFFu;
        def.width = std::clamp(config.ReadInt(def.width), 1, kMaxShapeLineWidth);
        def.filled = config.ReadBool(def.filled);
        if (def.path.empty())
            break;  // a file cut short
        // Of two entries with the same path the later one wins, in the place of the first.
        SetShapeDisplay(settings, def);
    }
    return settings;
}

bool SaveShapeDisplaySettings(const std::vector<ShapeDisplayDef>& settings)
{
    CConfigFile config;
    if (!config.OpenForWrite(kOwner))
        return false;
    config.WriteInt("Count", static_cast<std::int32_t>(settings.size()));
    for (const ShapeDisplayDef& def : settings) {
        config.WriteText("Path", def.path);
        config.WriteBool("Visible", def.visible);
        config.WriteUInt("Colour", def.colour);
        config.WriteInt("Width", def.width);
        config.WriteBool("Filled", def.filled);
    }
    return config.Close();
}

ShapeDisplayDef ShapeDisplayFor(const std::vector<ShapeDisplayDef>& settings, const std::string& path)
{
    const auto found = FindPath(settings, path);
    if (found != settings.end())
        return *found;
    // A file without an entry gets the default settings under its own path; the list itself is not
    // changed.
    ShapeDisplayDef def;
    def.path = path;
    return def;
}

void SetShapeDisplay(std::vector<ShapeDisplayDef>& settings, const ShapeDisplayDef& def)
{
    const auto found = FindPath(settings, def.path);
    if (found != settings.end())
        *found = def;
    else
        settings.push_back(def);
}

void ApplyShapeDisplay(const ShapeDisplayDef& def, CShape& shape)
{
    shape.visible = def.visible ? 1 : 0;
    shape.colour = def.colour;
    // Clamped before it is narrowed to 16 bits, where 70000 would otherwise turn into 4464.
    shape.lineWidth = static_cast<std::int16_t>(std::clamp(def.width, 1, kMaxShapeLineWidth));
    shape.filled = def.filled ? 1 : 0;
}
