#pragma once
// The "Waypoint Database" window: every waypoint of the waypoint database in a sortable table
// with Properties, Activate, Add, Remove, Print, "Export to CSV" and Export To GPS. What the
// commands do is CWaypointListDialogModel's; the window shows it.

#include <functional>
#include <mutex>
#include <vector>

#include "controls/ColourDialogEx.h"
#include "instruments/UploadPort.h"
#include "routes/WaypointListDialogModel.h"

class CColourButton;
class CMyListCtrl;

// Sends waypoints to the GPS receiver; the result of the upload (upload::kDone on success).
using WaypointUploader = std::function<int(const std::vector<UploadWaypointItem>&)>;

struct WaypointListContext {
    ActivationContext& activation;
    CDatum* datum = nullptr;
    WaypointListEnvironment environment;
    std::mutex* lock = nullptr;
    // Empty when the GPS has no port record (Export To GPS is then hidden).
    WaypointUploader upload;
};

class CWptListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 601;

    explicit CWptListDlg(WaypointListContext& context, QWidget* parent = nullptr);

    CWaypointListDialogModel& Model() { return model_; }
    CMyListCtrl* Table() const { return table_; }
    CColourButton* PropertiesButton() const { return properties_; }
    CColourButton* ActivateButton() const { return activate_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* RemoveButton() const { return remove_; }
    CColourButton* PrintButton() const { return print_; }
    CColourButton* ExportCsvButton() const { return exportCsv_; }
    CColourButton* ExportGpsButton() const { return exportGps_; }

    void OnProperties();
    void OnActivate();
    void OnAdd();
    void OnRemove();
    void OnPrint();
    void OnExportCsv();
    void OnExportToGps();
    void OnColumnClick(int column);
    void OnSelectionChanged();
    void OnRightClick(const QPoint& global);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void FillTable();
    void SelectRow(int row);
    std::vector<int> Selected() const;
    void ShowButtons();
    void ShowSortArrow();

    WaypointListContext& context_;
    CWaypointListDialogModel model_;
    CMyListCtrl* table_ = nullptr;
    CColourButton* properties_ = nullptr;
    CColourButton* activate_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* remove_ = nullptr;
    CColourButton* print_ = nullptr;
    CColourButton* exportCsv_ = nullptr;
    CColourButton* exportGps_ = nullptr;
    bool removing_ = false;
};

// The Waypoints menu's "View Database": reads the sort mode, shows the window modally and
// writes the sort mode when it closes. The window's result.
int EditWaypointList(WaypointListContext& context, QWidget* parent = nullptr);
