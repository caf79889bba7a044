#pragma once
// The Tide library's tidal-diamond window: one diamond's label, standard port, position and
// reference, its stream now, and its table of hourly streams (hours from high or low water,
// direction, spring and neap rates in knots). Modeless; closing it only hides it.

#include "controls/ColourDialogEx.h"

#include <string>
#include <vector>

struct TidalDiamondDef;
class QLabel;
class QTableWidget;

// The heading lines and the table rows shown for a diamond.
std::string TidalDiamondHeading(const TidalDiamondDef& diamond);
std::vector<std::vector<std::string>> TidalDiamondRows(const TidalDiamondDef& diamond);

class CTidalDiamondDisplay : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CTidalDiamondDisplay(QWidget* parent = nullptr);
    // Shows the diamond (null: an empty window).
    void Update(const TidalDiamondDef* diamond);

    QString HeadingText() const;
    const QTableWidget* Table() const { return table_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* heading_;
    QTableWidget* table_;
};
