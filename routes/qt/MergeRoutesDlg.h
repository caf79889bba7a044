#pragma once
// The dialog "Merge Routes": a base route of the open route database and a route to append
// from any route database of the routes folder; "Merge" appends it and saves the database.
// What it does is MergeRoutesDialogModel's.

#include "controls/ColourDialogEx.h"
#include "routes/MergeRoutesDialogModel.h"

class CColourButton;
class QComboBox;
class QLabel;

class CMergeRoutesDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CMergeRoutesDlg(CRouteList& routes, QWidget* parent = nullptr);

    MergeRoutesDialogModel& Model() { return model_; }
    QComboBox* DatabaseCombo() const { return databases_; }
    QComboBox* BaseCombo() const { return baseRoutes_; }
    QComboBox* AppendCombo() const { return appendRoutes_; }
    CColourButton* MergeButton() const { return merge_; }
    QLabel* BaseCount() const { return baseCount_; }
    QLabel* AppendCount() const { return appendCount_; }

    // Merges and ends with OK; nothing when "Merge" is not offered. A database that cannot be
    // saved is reported.
    void OnMerge();

private:
    void FillAppendRoutes();
    void UpdateCounts();

    MergeRoutesDialogModel model_;
    QLabel* baseDatabase_ = nullptr;
    QComboBox* databases_ = nullptr;
    QComboBox* baseRoutes_ = nullptr;
    QComboBox* appendRoutes_ = nullptr;
    QLabel* baseCount_ = nullptr;
    QLabel* appendCount_ = nullptr;
    CColourButton* merge_ = nullptr;
};

// The Routes menu's "Merge Route": runs the dialog and redraws every chart view after a merge.
// The dialog's result.
int OnMergeRoutes(CRouteList& routes, const std::function<void()>& redraw, QWidget* parent = nullptr);
