#pragma once
// Base of the pages of the program's property sheets: the colour-aware look of the dialogs,
// and the hooks a sheet calls as its pages come and go and as it closes.
#include "controls/ColourLook.h"

#include <QWidget>

class CColourPropertySheet;

class CColourPropertyPage : public QWidget {
    Q_OBJECT
public:
    // The caption is the page's tab text.
    explicit CColourPropertyPage(const QString& caption = {}, QWidget* parent = nullptr,
                                 int templateId = 0);

    int TemplateId() const { return templateId_; }

    bool IsNightMode() const { return look_.IsNight(); }
    void SetNightMode(bool night) { look_.SetNight(night); }
    std::uint32_t BackgroundColour() const { return look_.Colours().background; }
    std::uint32_t TextColour() const { return look_.Colours().text; }

    // The sheet the page was added to; null before.
    CColourPropertySheet* Sheet() const { return sheet_; }

    // The page becomes the active one.
    virtual void OnSetActive() {}
    // The page is about to stop being the active one, or the sheet is closing with OK: false
    // keeps the page (a value on it is not acceptable yet), true lets it go.
    virtual bool OnKillActive() { return true; }
    // The sheet closes with OK (after every page accepted OnKillActive) or with Cancel.
    virtual void OnOK() {}
    virtual void OnCancel() {}

private:
    friend class CColourPropertySheet;
    int templateId_;
    ColourLook look_;
    CColourPropertySheet* sheet_ = nullptr;
};
