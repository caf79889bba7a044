#pragma once
// The combo box of the 28 standard colours, each with its name and a small swatch. Colour
// settings store the palette index or the colour; both select an entry.
#include <QComboBox>
#include <cstdint>

class CColourPickerComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kSwatchSize = 16;

    explicit CColourPickerComboBoxEx(QWidget* parent = nullptr);

    // Fills the list when needed and selects the entry of a palette index; the index selected,
    // -1 when it is not one of the 28.
    int SelectIndex(int index);
    // Fills the list when needed and selects the palette entry of the colour: its index, or 0
    // ("Black") for a colour outside the palette.
    int SelectColour(std::uint32_t colour);
    // The colour of the selected entry; 0 when nothing is selected.
    std::uint32_t GetSelectedColour() const;

    // Puts the 28 entries in palette order, unless they are there already.
    void FillColours();

    // The swatch of a palette colour: a black frame around the colour on a transparent ground.
    // White is the transparent colour, so "Bright White" shows the list's own background.
    static QPixmap MakeSwatch(std::uint32_t colour);
};
