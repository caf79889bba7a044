#pragma once
// The library's colour button and dialog base, where they differ from the program's: the
// button has two named colour sets its owners switch between (blue, and green to mark the
// active item), and the dialog base always takes the application's main window as its owner.

#include <cstdint>

#include "controls/ColourButton.h"
#include "controls/ColourDialogEx.h"

namespace tessaly {

// The nine colour members of a button (Windows colour values 0x00BBGGRR).
struct ButtonColours {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t third = 0;
    std::uint32_t fourth = 0;
    std::uint32_t fifth = 0;
    std::uint32_t normalFace = 0;
    std::uint32_t pressedFace = 0;
    std::uint32_t highlightedFace = 0;
    std::uint32_t text = 0;
};

class CColourButton : public ::CColourButton {
public:
    explicit CColourButton(QWidget* parent = nullptr);
    CColourButton(const QString& caption, QWidget* parent = nullptr);

    // Blue: faces 0xCC7B00, highlighted and second colour 0x800000, white text.
    void SetBlueColours();
    // Green: faces 0x008000, white text; the second colour stays.
    void SetGreenColours();

    const ButtonColours& Colours() const { return colours_; }

private:
    void Apply();
    ButtonColours colours_;
};

class CColourDialogEx : public ::CColourDialogEx {
public:
    // The parent is not used: the dialog is made without one, so the application's main
    // window owns it whatever window the caller names.
    explicit CColourDialogEx(int templateId, QWidget* parent = nullptr);
};

}  // namespace tessaly
