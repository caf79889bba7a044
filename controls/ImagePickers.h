#pragma once
// Pickers whose entries carry a drawn sample: area fills, vertex symbols and pen styles, and
// the vertex-symbol drawing the boundary drawing also uses.

#include <QComboBox>
#include <cstdint>

class QPainter;
class QPoint;

// Draws vertex symbol 0-5 (none, cross, square, circle, triangle, diamond) of `size` in a
// Windows colour centred on `centre`; the half-size is size / 2, at least 3. 1 when done,
// -10 when there is nothing to draw with (no active painter).
int DrawVertexSymbol(QPainter* painter, const QPoint& centre, std::uint32_t colour, int size, int symbol,
                     int lineWidth);

class CFillComboBoxEx : public QComboBox {
public:
    explicit CFillComboBoxEx(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Rebuilds the eight fill samples in the colour, keeping the selection.
    void Fill(std::uint32_t colour);
    // The fill value of the selection: index - 2 (-2 no fill, -1 solid, 0-5 the hatches).
    int GetFillStyle() const { return currentIndex() - 2; }
    // Fills the list in black when it is empty and selects the fill; the selected index - 2.
    int SetFillStyle(int fill);
};

class CVertexSymbolComboEx : public QComboBox {
public:
    explicit CVertexSymbolComboEx(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Rebuilds the six symbol samples in the colour; selects nothing.
    void Fill(std::uint32_t colour);
};

class CLineStyleComboBoxEx : public QComboBox {
public:
    explicit CLineStyleComboBoxEx(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Stores the pen style, redraws the samples and selects it.
    void SelectStyle(int style);
    // The selected index, also stored as the style.
    int GetStyle();
    // Stores the colour and redraws the samples.
    void SetColour(std::uint32_t colour);
    // Redraws the five pen-style samples with the stored width and colour, keeping the
    // selection.
    void Fill();

    std::uint16_t penStyle = 0;
    std::uint16_t penWidth = 1;
    std::uint32_t penColour = 0;
};
