#pragma once
// The chart folio chooser (resource 487, "Select Chart Folio"): the folio files sorted by name,
// with New, Delete, Rename, Cancel and OK. It shows a CChartFolioChoice over the caller's
// favourites and asks for names through Zadov's DoGetFileName; on OK the chosen (or new) folio
// is the current one and the caller saves the settings.

#include "charts/ChartFolios.h"
#include "controls/ColourDialogEx.h"

class CChartFavourites;
class CColourButton;
class CColourListBox;

class CSelectChartFolio : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 487;

    explicit CSelectChartFolio(CChartFavourites* favourites, QWidget* parent = nullptr);

    CColourListBox* FolioList() const { return list_; }
    CColourButton* NewButton() const { return new_; }
    CColourButton* DeleteButton() const { return delete_; }
    CColourButton* RenameButton() const { return rename_; }
    CColourButton* OkButton() const { return ok_; }
    CColourButton* CancelButton() const { return cancel_; }

public slots:
    // OK and a double click: the selected folio becomes current; none selected ends as Cancel.
    void accept() override;
    void OnNew();
    void OnDelete();
    void OnRename();

private:
    void Fill();

    CChartFavourites* favourites_;
    CChartFolioChoice choice_;
    CColourListBox* list_;
    CColourButton* new_;
    CColourButton* cancel_;
    CColourButton* ok_;
    CColourButton* delete_;
    CColourButton* rename_;
};
