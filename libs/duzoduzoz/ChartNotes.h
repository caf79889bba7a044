#pragma once
// Notes on a chart: the kinds of its notes from the host's code table, the tab title of each
// note panel, and which notes make up a pieced tidal note and where each piece is drawn.

#include "libs/duzoduzoz/ArcsChart.h"
#include "libs/duzoduzoz/Export.h"

#include <climits>
#include <cstdint>
#include <string>

namespace duzoduzoz {

// One code of the host's code table: the two-character code and its text.
struct ArcsCodeRecord {
    char Code[3];
    char Text[31];
};

struct ARCS_CodesDef {
    std::int32_t Count;
    ArcsCodeRecord* Codes;
};

// A note's rectangle of the panel image and its code.
struct NotePiece {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    char Code[2] = {0, 0};
    char Kind = 0;
    char SubKind = 0;

    // Sizes as far as an int holds them: the records come from the chart's files.
    int Width() const { return Span(Left, Right); }
    int Height() const { return Span(Top, Bottom); }
    bool IsDrawable() const { return Width() > 0 && Height() > 0; }

private:
    static int Span(std::int32_t from, std::int32_t to)
    {
        const long long span = static_cast<long long>(to) - from;
        return span > INT_MAX ? INT_MAX : span < INT_MIN ? INT_MIN : static_cast<int>(span);
    }
};

NotePiece PieceOf(const ArcsNoteRecord& note);

// The text of the first code record whose code equals the note's, trimmed; empty when none.
std::string NoteTypeText(const ArcsNoteRecord& note, const ARCS_CodesDef* codes);

// The tab title of a note panel: the first plan name of the plan panel with the same index,
// trimmed; empty when there is no such plan.
std::string NotePanelTitle(const CArcsChart& chart, int panel);

// A note of kind "T" whose sub-kind is not "1", "2" or "3" is drawn with the other tidal notes
// of its panel as four pieces.
bool IsPiecedNote(const ArcsNoteRecord& note);

// The four pieces: A the "T5" note, B "T4", C "T6", D the note of another sub-kind (the first
// of them, or the one of the chosen note's sub-kind). Empty pieces draw nothing.
struct NotePieces {
    NotePiece a, b, c, d;
};
NotePieces CollectNotePieces(const ArcsNotePanel& panel, const ArcsNoteRecord& chosen);

// Where each piece goes when drawn at its own size from (x, y): A on top, B under it with C to
// its right, D under the taller of B and C.
struct PiecePositions {
    int ax, ay, bx, by, cx, cy, dx, dy;
};
PiecePositions LayOutPieces(const NotePieces& pieces, int x, int y);

}  // namespace duzoduzoz
