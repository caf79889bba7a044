#pragma once
// The chart information sheet: General, State of Correction and Datums pages from the host's
// description of the chart, and a Notice To Mariners page listing the notices that affect it,
// each opening in the Notice to Mariners window.

#include "controls/ColourPropertyPage.h"
#include "libs/duzoduzoz/ChartInformation.h"
#include "libs/duzoduzoz/Export.h"
#include "libs/duzoduzoz/NoticeToMariners.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMyListCtrl;
class QGridLayout;
class QLabel;

namespace duzoduzoz {

class CNtmDisplay;

// The three text pages share their look: yellow labels in bold, values in normal weight, notes
// in cyan; each control is found by its number.
class DUZODUZOZ_EXPORT CChartInformationTextPage : public CColourPropertyPage {
    Q_OBJECT
public:
    CChartInformationTextPage(const QString& caption, int templateId, const _PANELDESCRIPTIONDEF* description);
    QLabel* Control(int id) const;
    QString ControlText(int id) const;

protected:
    QLabel* AddLabel(int id, const QString& text, int row, int column);
    QLabel* AddValue(int id, int row, int column);
    QLabel* AddNote(int id, int row);
    // A yellow label in the first column and its value in the second.
    void AddRow(int labelId, const QString& label, int valueId, int row);
    const _PANELDESCRIPTIONDEF* description_;
    QGridLayout* grid_;
    std::map<int, QLabel*> controls_;
};

class DUZODUZOZ_EXPORT CChartInformationGeneralPP : public CChartInformationTextPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 13106;
    explicit CChartInformationGeneralPP(const _PANELDESCRIPTIONDEF* description);
    void OnSetActive() override;
};

class DUZODUZOZ_EXPORT CStateOfCorrectionPP : public CChartInformationTextPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 13103;
    explicit CStateOfCorrectionPP(const _PANELDESCRIPTIONDEF* description);
    void OnSetActive() override;
};

class DUZODUZOZ_EXPORT CChartInformationDatumsPP : public CChartInformationTextPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 13104;
    explicit CChartInformationDatumsPP(const _PANELDESCRIPTIONDEF* description);
    void OnSetActive() override;
};

class DUZODUZOZ_EXPORT CChartInformationNoticeToMarinersPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 13105;
    // `root` is the ARCS root the notice texts lie under.
    CChartInformationNoticeToMarinersPP(const ARCS_NoticeDef* notices, int count, const std::string& root);
    ~CChartInformationNoticeToMarinersPP() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    // Opens the row's notice in the Notice to Mariners window.
    void OnDoubleClickRow(int row);
    CMyListCtrl* List() const { return list_; }
    CNtmDisplay* Display() const { return display_.get(); }

private:
    CMyListCtrl* list_;
    std::vector<ARCS_NoticeDef> rows_;  // the notice each row shows
    std::string root_;
    std::unique_ptr<CNtmDisplay> display_;
};

}  // namespace duzoduzoz

// Shows the chart's information sheet; the Notice To Mariners page only when count > 0.
DUZODUZOZ_EXPORT void ChartInformation(duzoduzoz::_PANELDESCRIPTIONDEF* description, duzoduzoz::ARCS_NoticeDef* notices,
                                       int count);
