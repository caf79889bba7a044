#pragma once
// The host's open ARCS chart as the library reads it: its number, its plan and note panels
// and the panel image the plans and notes are cut from. The host owns the object and every
// array it points to; the library only reads them, apart from `SelectedPalette`.

#include <cstdint>

namespace duzoduzoz {

// One plan of a plan panel: its name and its rectangle in image pixels counted from the
// image's top-left corner.
struct ArcsPlanRecord {
    char Name[64];
    std::int32_t Reference;
    std::int32_t Left;
    std::int32_t Right;
    std::int32_t Top;
    std::int32_t Bottom;
};

// One note of a note panel: its rectangle in image pixels, its two-character code, kind
// letter and sub-kind character.
struct ArcsNoteRecord {
    std::int32_t Left;
    std::int32_t Right;
    std::int32_t Top;
    std::int32_t Bottom;
    char Code[2];
    char Kind;
    char SubKind;
    std::int16_t Unused;
};

struct ArcsPlanPanel {
    std::int32_t Count;
    ArcsPlanRecord* Items;
};

struct ArcsNotePanel {
    std::int32_t Count;
    ArcsNoteRecord* Items;
};

// The panel image: 8-bit colour indices into `Colours` (0x00BBGGRR), rows bottom-up, each row
// padded to a multiple of four bytes, as device-independent bitmaps store them.
struct ArcsImageHeader {
    std::int32_t Width;
    std::int32_t Height;
    std::uint32_t Colours[256];
};

// One of the chart's colour palettes (day, dusk, night); a palette with no colours cannot be
// realised.
struct ArcsPalette {
    std::int32_t Count;
    std::uint32_t Colours[256];
};

inline constexpr int kArcsPaletteCount = 3;

struct CArcsChart {
    char ChartNumber[9];
    std::int32_t PlanPanelCount;
    ArcsPlanPanel* PlanPanels;
    std::int32_t NotePanelCount;
    ArcsNotePanel* NotePanels;
    std::int32_t PaletteIndex;
    ArcsImageHeader ImageHeader;
    const std::uint8_t* ImageBits;
    ArcsPalette Palettes[kArcsPaletteCount];
    std::int32_t SelectedPalette;
    std::int32_t ImageHeight;
};

// Bytes of one image row.
inline int ArcsImageStride(const ArcsImageHeader& header) { return (header.Width + 3) / 4 * 4; }

}  // namespace duzoduzoz
