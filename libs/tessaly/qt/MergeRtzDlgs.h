#pragma once
// The "Merge Routes" dialog (RouteMerging.h) and the RTZ load dialog (RtzLoading.h): the
// widgets only show their model and pass the user's choices on.

#include "libs/tessaly/RouteMerging.h"
#include "libs/tessaly/RtzLoading.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;
class QComboBox;
class QLabel;

namespace tessaly {

class CMergeRoutesDlg : public CColourDialogEx {
public:
    explicit CMergeRoutesDlg(QWidget* parent = nullptr);

    void OnBaseChanged(int index);
    void OnAppendChanged(int index);
    // "Merge": the merge, then OK.
    void OnMerge();

    const RouteMerging& Model() const { return m_model; }
    QComboBox* BaseBox() const { return m_baseBox; }
    QComboBox* AppendBox() const { return m_appendBox; }
    CColourButton* MergeButton() const { return m_merge; }

private:
    void Show();

    RouteMerging m_model;
    QComboBox* m_baseBox = nullptr;    // 7227
    QComboBox* m_appendBox = nullptr;  // 7228
    QLabel* m_baseCount = nullptr;     // 7230
    QLabel* m_appendCount = nullptr;   // 7231
    CColourButton* m_merge = nullptr;  // 1
};

class CLoadRTZDlg : public CColourDialogEx {
public:
    explicit CLoadRTZDlg(CRouteList* list, QWidget* parent = nullptr);

    // "Load": the file dialog, then the chosen file loaded.
    void OnLoad();
    void OnOK();
    void OnCancel();
    // Esc and the close box cancel as "Cancel" does.
    void reject() override { OnCancel(); }

    CMyListCtrl* List() const { return m_listCtrl; }
    QLabel* FileLabel() const { return m_file; }

private:
    void Refresh();

    RtzLoading m_model;
    CMyListCtrl* m_listCtrl = nullptr;  // 1078
    QLabel* m_file = nullptr;           // 1079
};

}  // namespace tessaly
