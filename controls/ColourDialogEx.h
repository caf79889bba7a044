#pragma once
// Base of the program's dialogs: the dark colour-aware look (dark grey with white text, black
// with light grey text at night), following the display mode. A derived dialog builds its
// controls in its constructor and is run with exec() by its caller, on the stack. Labels, check
// boxes and group boxes take the look from the dialog; edits and lists keep the application's
// colours (dimmed with the mode) unless they are colour-aware themselves.
//
//     class CFolioDlg : public CColourDialogEx {
//     public:
//         explicit CFolioDlg(QWidget* parent) : CColourDialogEx(parent, 487) { ...build... }
//     };
#include "controls/ColourLook.h"

#include <QDialog>

class CColourDialogEx : public QDialog {
    Q_OBJECT
public:
    // `templateId` is the dialog's resource number, by which callers and settings files
    // written by earlier versions name the dialog; 0 when it has none.
    explicit CColourDialogEx(QWidget* parent = nullptr, int templateId = 0);

    int TemplateId() const { return templateId_; }

    bool IsNightMode() const { return look_.IsNight(); }
    void SetNightMode(bool night) { look_.SetNight(night); }
    // Background and text as shown now (Windows colour values).
    std::uint32_t BackgroundColour() const { return look_.Colours().background; }
    std::uint32_t TextColour() const { return look_.Colours().text; }

private:
    int templateId_;
    ColourLook look_;
};
