#pragma once
// A chart's plans: a sheet with a page per plan, each drawing its piece of the chart image
// fitted to the page, and the list from which the user picks one plan.

#include "controls/ColourDialogEx.h"
#include "controls/ColourPropertyPage.h"
#include "libs/duzoduzoz/ChartPlans.h"
#include "libs/duzoduzoz/Export.h"

class CColourButton;
class CColourListBox;

namespace duzoduzoz {

// One plan's page: the plan's rectangle of the chart image, fitted to the page.
class DUZODUZOZ_EXPORT CPlanPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1003;
    CPlanPP(CArcsChart* chart, const ARCS_PlanDef& plan, QWidget* parent = nullptr);
    void OnSetActive() override;
    const ARCS_PlanDef& Plan() const { return plan_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CArcsChart* chart_;
    ARCS_PlanDef plan_;
};

// The plan selector: one line per plan name; OK shows only while a plan is selected, and a
// double click chooses at once.
class DUZODUZOZ_EXPORT CPlanSelectDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 339;
    CPlanSelectDlg(const CArcsChart* chart, const ArcsPlanArray& plans, QWidget* parent = nullptr);
    // The chosen plan's position counted from 1; 0 when none was chosen.
    int Result() const { return result_; }
    CColourListBox* List() const { return list_; }
    CColourButton* OkButton() const { return ok_; }
    void OnOK();

private:
    void OnSelectionChange();
    CColourListBox* list_;
    CColourButton* ok_;
    int result_ = 0;
};

// The caption of the plan sheet and selector: "Plans on Chart " + the number.
QString PlansCaption(const std::string& number);

}  // namespace duzoduzoz

// Shows every plan of the chart as a page of a sheet with only an "Ok" button. A chart without
// plans shows nothing.
DUZODUZOZ_EXPORT void ShowChartPlans(duzoduzoz::CArcsChart* chart);
// Lets the user choose a plan: 0 without plans (or when the user chose none), 1 when there is
// only one, else the chosen plan's position counted from 1.
DUZODUZOZ_EXPORT int GetChartPlanNo(duzoduzoz::CArcsChart* chart);
