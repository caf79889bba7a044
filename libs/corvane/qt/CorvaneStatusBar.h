#pragma once
// The grid status bar: a small status bar whose panes show the easting and northing under
// the geographic view's mouse.

#include <QStatusBar>

#include "libs/corvane/Export.h"

class QLabel;

namespace corvane {

// The bar's indicators: pane 0 is the message area, then the captions and values.
enum CORVANE_STATUS_INDICATORS : int {
    ID_INDICATOR_ENG = 21004,
    ID_INDICATOR_NNG = 21005,
    ID_INDICATOR_ENG_VALUE = 21008,
    ID_INDICATOR_NNG_VALUE = 21009,
};

class CORVANE_EXPORT CCorvaneStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CCorvaneStatusBar();
    ~CCorvaneStatusBar() override;

    // Puts the bar at the bottom of the parent (the parent's status bar when it is a main
    // window) with its four panes. 1 when created, 0 when there is no parent to hold it.
    int Create(QWidget* parent);
    // Panes 2 and 4: the easting and the northing, three decimals.
    void DisplayGrid(double easting, double northing);
    // Panes 2 and 4 empty.
    void ClearDisplay();
    // The text of pane 1 to 4 (empty for other indexes).
    QString GetPaneText(int index) const;

private:
    QLabel* m_panes[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace corvane
