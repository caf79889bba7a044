#pragma once
// Notes on a chart: a tab per note panel, each listing the panel's notes with their type, and
// beside the tabs the chosen note cut out of the chart image (a tidal note with its other
// pieces). A click on a note posts UM_CHART_NOTE (panel, note) to the dialog.

#include "controls/ColourDialogEx.h"
#include "controls/ColourPropertyPage.h"
#include "libs/duzoduzoz/ChartNotes.h"
#include "libs/duzoduzoz/Export.h"

#include <cstdint>
#include <vector>

class CColourPropertySheet;
class CMyListCtrl;
class QPainter;

namespace duzoduzoz {

class CNotesOnChartDlg;

// The notes of one panel.
class DUZODUZOZ_EXPORT CChartNotesPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 107;
    CChartNotesPP(QObject* dialog, int panel, const CArcsChart* chart, const ARCS_CodesDef* codes,
                  const QString& title);
    void OnSetActive() override;
    CMyListCtrl* List() const { return list_; }
    int Panel() const { return panel_; }
    // A click on a row posts UM_CHART_NOTE (panel, row); beside the rows nothing.
    void OnClickRow(int row);

private:
    CMyListCtrl* list_;
    QObject* dialog_;
    int panel_;
};

class DUZODUZOZ_EXPORT CNotesOnChartDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1000;
    explicit CNotesOnChartDlg(QWidget* parent = nullptr);
    ~CNotesOnChartDlg() override;

    // The chart and the host's code table; call before running the dialog.
    void SetData(CArcsChart* chart, ARCS_CodesDef* codes);
    // Builds a tab for every note panel that has notes; the first note of the first becomes the
    // current note.
    virtual bool OnInitDialog();
    // wParam panel, lParam note: that note becomes the current one. 0.
    std::intptr_t OnChartNote(std::uintptr_t wParam, std::intptr_t lParam);
    // Fills the drawing area and draws the current note or its pieces.
    void OnPaint(QPainter& painter);

    bool IsPieceMode() const { return pieceMode_; }
    const NotePiece& CurrentNote() const { return current_; }
    const NotePieces& Pieces() const { return pieces_; }
    CColourPropertySheet* Sheet() const { return sheet_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* DrawingArea() const { return area_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CArcsChart* chart_ = nullptr;
    ARCS_CodesDef* codes_ = nullptr;
    CColourPropertySheet* sheet_;
    QWidget* area_;
    std::vector<CChartNotesPP*> pages_;
    std::vector<QString> titles_;
    NotePiece current_;
    bool pieceMode_ = false;
    NotePieces pieces_;
    bool initialised_ = false;
};

}  // namespace duzoduzoz
