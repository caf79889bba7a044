#pragma once
// Base of the program's property sheets: a colour-aware dialog with a tab of pages and its own
// "Ok" and "Cancel" buttons at the bottom left, which reopens on the page that was active when
// it was last closed. The page is remembered in the settings group named by the caption and
// "_PS" (key "Active Page"), so sheets whose caption carries an object's name remember a page
// per name.
//
//     class CRoutePage : public CColourPropertyPage {
//         bool OnKillActive() override { return speed_->hasAcceptableInput(); }
//         void OnOK() override { route_.speed = ...; }
//     };
//     CColourPropertySheet sheet(tr("Route %1").arg(name), this);
//     sheet.AddPage(new CRoutePage(route));
//     sheet.AddPage(new CLegsPage(route));
//     if (sheet.exec() == QDialog::Accepted) ...
#include "controls/ColourLook.h"

#include <QDialog>
#include <string>

class CColourButton;
class CColourPropertyPage;
class QTabWidget;

class CColourPropertySheet : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kActivePageKey = "Active Page";
    static constexpr int kButtonLeft = 15;    // the first button's distance from the left
    static constexpr int kButtonBottom = 10;  // the buttons' distance from the bottom

    // Opens on `firstPage` unless a page was remembered for this caption.
    explicit CColourPropertySheet(const QString& caption, QWidget* parent = nullptr,
                                  int firstPage = 0);

    // Adds a page as the last tab; the sheet owns it from then on.
    void AddPage(CColourPropertyPage* page);
    int GetPageCount() const;
    CColourPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const;
    CColourPropertyPage* GetActivePage() const;
    // Makes a page the active one; false for an index outside the pages.
    bool SetActivePage(int index);

    // Which of the two buttons the sheet shows; set before it is first shown.
    void SetShowOk(bool show) { showOk_ = show; }
    void SetShowCancel(bool show) { showCancel_ = show; }
    CColourButton* OkButton() const { return ok_; }
    CColourButton* CancelButton() const { return cancel_; }

    // The sheet's width when it opened.
    int SheetWidth() const { return sheetWidth_; }

    bool IsNightMode() const { return look_.IsNight(); }
    void SetNightMode(bool night) { look_.SetNight(night); }
    std::uint32_t BackgroundColour() const { return look_.Colours().background; }
    std::uint32_t TextColour() const { return look_.Colours().text; }

    // The settings group of the remembered page: the caption as shown, then "_PS" (the
    // settings file makes one safe file name of it).
    std::string SettingsGroup() const;

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    // Builds the buttons the first time the sheet is shown; a derived sheet may add to it.
    virtual void OnInitDialog();
    // Every command the sheet handles (its buttons, and any page that calls it) remembers the
    // active page.
    virtual void OnCommand();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RestoreActivePage();
    void SaveActivePage() const;
    void LayoutButtons();
    void OnTabChanged(int index);

    ColourLook look_;
    QTabWidget* tabs_;
    CColourButton* ok_ = nullptr;
    CColourButton* cancel_ = nullptr;
    bool showOk_ = true;
    bool showCancel_ = true;
    bool initialised_ = false;
    int sheetWidth_ = 0;
    int activeIndex_ = -1;
    bool revertingTab_ = false;
};
