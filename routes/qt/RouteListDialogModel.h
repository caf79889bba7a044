#pragma once
// What the "Route Database" window shows and does, without widgets: one row per route of the
// database (number, name, active, displayed), the sort mode kept in the settings "RteListDlg",
// the button and menu states for the selection, and Properties, Add, Copy, Display, Activate,
// Remove and Export To GPS. Every change is saved at once.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "routes/Activation.h"
#include "routes/ListWindowRows.h"

class CRoute;

// One route as it is sent to a GPS receiver: its points, then the route itself.
struct RouteUpload {
    struct Point {
        std::string name;
        double longitude = 0;  // degrees
        double latitude = 0;
        std::string description;
        int number = 0;
        int routeNumber = 0;
    };
    std::vector<Point> points;
    bool withRoute = true;  // false: the points only, as waypoints
    std::string routeName;
    std::vector<std::string> pointNames;
    std::string routeDescription;
    int routeNumber = 0;
};

// The route points as the upload sends them (route number 0 for waypoints only).
RouteUpload MakeRouteUpload(const CRoute& route, int routeNumber, const std::vector<int>& points, bool withRoute);

// What the route windows need of the vessel, the GPS and the route sheet.
struct RouteWindowEnvironment {
    std::function<bool()> vesselActive;      // the own vessel's "Active" setting
    std::function<bool()> manOverboard;      // man overboard is on
    std::function<bool()> gpsInputEnabled;   // the GPS device is enabled for input
    bool hasGpsPort = false;                 // an output port of the GPS was given
    // Sends the upload, opening the port for it when it is closed (and closing it after).
    // The result codes of the receiver uploads: 1 done, -10 resources, -9 and -6 the line.
    std::function<int(const RouteUpload&)> upload;
    // The route sheet on route `index` (1-based; count + 1 for a new route): 1 when confirmed.
    std::function<int(CRoute& route, int index)> editRoute;
    // Writes the route database; empty: CRouteList::Write without a path.
    std::function<int()> save;
    // The frame's activation lock, held around every change of the activation (may be null).
    std::mutex* lock = nullptr;
    // Redraws every chart view (may be empty).
    std::function<void()> redraw;
};

// Holds the activation lock (when there is one) while the activation changes.
class ActivationLock {
public:
    explicit ActivationLock(std::mutex* m) : m_(m)
    {
        if (m_)
            m_->lock();
    }
    ~ActivationLock()
    {
        if (m_)
            m_->unlock();
    }
    ActivationLock(const ActivationLock&) = delete;
    ActivationLock& operator=(const ActivationLock&) = delete;

private:
    std::mutex* m_;
};

// Shows the message of an upload result (nothing for 1).
void ReportRouteUploadResult(int result, const std::string& routeName);

class RouteListDialogModel {
public:
    static constexpr int kTemplateId = 603;
    static constexpr const char* kSettingsOwner = "RteListDlg";

    struct Buttons {
        bool properties = false;
        bool display = false;
        bool activate = false;
        bool remove = false;
        bool exportGps = false;
        bool exportGpsVisible = false;
        std::string displayText = "Display";    // "Hide" for a displayed route
        std::string activateText = "Activate";  // "De-activate" for the active route
    };
    struct MenuItem {
        int id;  // 1 Properties, 2 Display, 3 Activate, 4 Add, 5 Remove, 6 Export to CSV, 7 Export To GPS
        std::string text;
        bool enabled;
    };

    // -1 when the settings file does not exist, 0 when it has no line.
    static int ReadSortMode();
    // A write that fails is said once per file and run (CloseSettings).
    [[nodiscard]] static bool WriteSortMode(int mode);

    RouteListDialogModel(ActivationContext& context, RouteWindowEnvironment environment, int sortMode);

    static std::vector<std::string> Columns() { return {"No.", "Name", "Active", "Display"}; }
    const ListWindowRows& Rows() const { return rows_; }
    int SortMode() const { return sortMode_; }
    int ArrowColumn() const;
    bool ArrowAscending() const { return sortMode_ > 0; }

    void Select(std::vector<int> rows);
    Buttons GetButtons() const;
    std::vector<MenuItem> ContextMenu() const;
    // A click on the list: the Copy button shows when it hits a row (-1: no row).
    void OnClick(int row) { copyVisible_ = row >= 0 && row < rows_.RowCount(); }
    bool CopyVisible() const { return copyVisible_; }

    void OnColumnClick(int c);
    void Sort();

    // Each returns true when the database changed.
    bool Properties();
    bool Add();
    bool Copy();
    bool ToggleDisplay();
    bool ToggleActivation();
    bool Remove();
    // The first selected route to the receiver; its result (0 when nothing was tried).
    [[nodiscard]] int ExportToGps();
    void Close();

private:
    std::vector<std::string> TextsOf(int position) const;
    void RefreshTexts();
    // The list's database written; a failure said by its file and why. The writer's result.
    int SaveSaying();
    bool CanActivate() const;
    void Deactivate(int routeIndex);

    ActivationContext& context_;
    RouteWindowEnvironment env_;
    ListWindowRows rows_;
    int sortMode_ = 0;
    bool copyVisible_ = true;
};
