/*
 * Looks up the texts that go with a chart's notes and works out how a pieced tidal note is put
 * together. CollectNotePieces sorts the notes of a panel into four slots by sub-kind, copying each
 * through PieceOf, and LayOutPieces then turns the slots' sizes into drawing positions. Slots left
 * empty keep their zero rectangle, which the layout counts as having no size.
 */
#include "libs/duzoduzoz/ChartNotes.h"

#include "libs/duzoduzoz/ArcsCatalogue.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace duzoduzoz {

NotePiece PieceOf(const ArcsNoteRecord& note)
{
    NotePiece piece;
    piece.Left = note.Left;
    piece.Right = note.Right;
    piece.Top = note.Top;
    piece.Bottom = note.Bottom;
    piece.Code[0] = note.Code[0];
    piece.Code[1] = note.Code[1];
    piece.Kind = note.Kind;
    piece.SubKind = note.SubKind;
    return piece;
}

std::string NoteTypeText(const ArcsNoteRecord& note, const ARCS_CodesDef* codes)
{
    if (!codes || !codes->Codes) return {};
    for (int i = 0; i < codes->Count; ++i) {
        const ArcsCodeRecord& record = codes->Codes[i];
        // The two characters are compared one by one, so neither code needs a terminator. strnlen
        // likewise bounds a text that fills its whole field.
        if (record.Code[0] == note.Code[0] && record.Code[1] == note.Code[1])
            return TrimBlanksCopy(std::string(record.Text, strnlen(record.Text, sizeof record.Text)));
    }
    return {};
}

std::string NotePanelTitle(const CArcsChart& chart, int panel)
{
    // A note panel may have no plan panel of its own index, or one without plans.
    if (!chart.PlanPanels || panel < 0 || panel >= chart.PlanPanelCount) return {};
    const ArcsPlanPanel& plans = chart.PlanPanels[panel];
    if (plans.Count <= 0 || !plans.Items) return {};
    const ArcsPlanRecord& first = plans.Items[0];
    return TrimBlanksCopy(std::string(first.Name, strnlen(first.Name, sizeof first.Name)));
}

bool IsPiecedNote(const ArcsNoteRecord& note)
{
    return note.Kind == 'T' && note.SubKind != '1' && note.SubKind != '2' && note.SubKind != '3';
}

NotePieces CollectNotePieces(const ArcsNotePanel& panel, const ArcsNoteRecord& chosen)
{
    NotePieces pieces;
    if (!panel.Items) return pieces;
    for (int i = 0; i < panel.Count; ++i) {
        const ArcsNoteRecord& note = panel.Items[i];
        if (note.Kind != 'T') continue;
        switch (note.SubKind) {
        // In slots A, B and C a later note of the same sub-kind replaces an earlier one.
        case '5': pieces.a = PieceOf(note); break;
        case '4': pieces.b = PieceOf(note); break;
        case '6': pieces.c = PieceOf(note); break;
        case '1':
        case '2':
        case '3': break;
        default:
            // A stored piece has kind 'T', so kind 0 means that the slot is still empty. With
            // sub-kinds 7, 8, 9 and 9 chosen, 7 is stored first, 8 is passed over and 9 replaces
            // 7.
            if (pieces.d.Kind == 0 || note.SubKind == chosen.SubKind) pieces.d = PieceOf(note);
            break;
        }
    }
    return pieces;
}

PiecePositions LayOutPieces(const NotePieces& pieces, int x, int y)
{
    // A piece that cannot be drawn counts as 0, so it leaves no gap and a negative size cannot
    // pull the others back.
    const int heightA = pieces.a.IsDrawable() ? pieces.a.Height() : 0;
    const int widthB = pieces.b.IsDrawable() ? pieces.b.Width() : 0;
    const int heightB = pieces.b.IsDrawable() ? pieces.b.Height() : 0;
    const int heightC = pieces.c.IsDrawable() ? pieces.c.Height() : 0;
    // Pieces of a damaged chart may be larger than any window: positions stop at the int range.
    auto at = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    };
    PiecePositions p{};
    p.ax = x;
    p.ay = y;
    p.bx = x;
    p.by = at(static_cast<long long>(y) + heightA);
    // Without a drawable B, C moves to the left edge.
    p.cx = at(static_cast<long long>(x) + widthB);
    p.cy = p.by;
    p.dx = x;
    // Summed afresh in 64 bits rather than from the already limited p.by. From y = 7 with A 10, B
    // 20 and C 25 high, D starts at 7 + 10 + 25 = 42.
    p.dy = at(static_cast<long long>(y) + heightA + std::max(heightB, heightC));
    return p;
}

}  // namespace duzoduzoz
