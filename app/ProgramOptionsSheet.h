#pragma once
// The "Program Options" sheet: twelve pages over a copy of the program options that replaces
// the program's record only when the sheet ends with OK. Three pages act at once on settings
// other parts own and write them at each click, so their changes stand even after Cancel: the
// Geographicals page (position text), the Units page (speed, distance, heading reference; its
// scale-bar box edits the copy) and the Clock page (a chart view's on-screen clock).
//
// Each page makes its controls the first time it is shown, from the copy as it is then (the
// Move Points page's "Casualty" box follows the program mode chosen before it was first
// opened). Controls are named "ctl<id>" by their dialog ids for tests.

#include "controls/ColourPropertyPage.h"
#include "controls/ColourPropertySheet.h"
#include "foundation/ProgramOptions.h"

#include <string>
#include <vector>

class COnScreenClock;

class COptionsPage : public CColourPropertyPage {
    Q_OBJECT
public:
    COptionsPage(const QString& title, int templateId);
    // Makes the controls unless already made.
    void EnsureCreated();
    bool IsCreated() const { return created_; }

protected:
    virtual void Create() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool created_ = false;
};

using NotSavedList = std::vector<std::string>;

class CProgramOptionsSheet : public CColourPropertySheet {
    Q_OBJECT
public:
    // `clock` may be null (no chart window open): the Clock page is then shown disabled.
    CProgramOptionsSheet(const ProgramOptionsDef& options, COnScreenClock* clock);
    const ProgramOptionsDef& Copy() const { return copy_; }
    COptionsPage* Page(int index) const { return static_cast<COptionsPage*>(GetPage(index)); }
    // The settings the pages that save as they are changed could not save, each once.
    const NotSavedList& NotSaved() const { return notSaved_; }

private:
    ProgramOptionsDef copy_;
    NotSavedList notSaved_;
};

// Runs the sheet modally over a copy of `options`; with OK the copy replaces `options`.
// Returns 1 for OK, 0 for Cancel. Settings the pages could not save as they were changed are
// said in one box at the close, OK or Cancel.
int DoProgramOptions(ProgramOptionsDef* options, COnScreenClock* clock);
