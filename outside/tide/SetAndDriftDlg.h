#pragma once
// The Tide library's set-and-drift window: the stream now at one tidal diamond (its set in
// degrees true and its drift in knots). Modeless; closing it only hides it.

#include "controls/ColourDialogEx.h"

#include <string>

class CTidalDiamond;
class QLabel;

// The text shown for diamond `index` of the list; "No Tidal Diamond" without one.
std::string SetAndDriftText(const CTidalDiamond* diamonds, int index);

class CSetAndDriftDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CSetAndDriftDlg(CTidalDiamond* diamonds, QWidget* parent = nullptr);
    // The diamond shown (0-based index in the list).
    void SetTidalDiamond(int index);
    QString ShownText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTidalDiamond* diamonds_;
    QLabel* text_;
};
