#pragma once
#include <functional>
// "Load PLN File": reads a Dolphin Maritime route file, lists its waypoints and, on OK, makes
// it the route database (a new one named after the file).

#include "controls/ColourDialogEx.h"
#include "overlays/PlnFile.h"

class CMyListCtrl;
class CRouteList;
class QLabel;

class CDolphinDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CDolphinDlg(CRouteList& routes, QWidget* parent = nullptr);

    // "Load": asks for a file and reads it.
    void Load();
    // Reads `path` and lists its waypoints.
    void LoadFile(const std::string& path);
    // OK: the route database is made from the file when it holds waypoints, and the dialog
    // closes with OK. When the new database cannot be written that is said, the open database
    // stays and the dialog stays open.
    void accept() override;
    // Runs just before the route list is replaced (the vessel lets go of its route).
    void SetReplacing(std::function<void()> replacing) { replacing_ = std::move(replacing); }

    const CDolphinMaritime& Pln() const { return pln_; }
    CMyListCtrl* Table() const { return table_; }
    QLabel* NameText() const { return name_; }
    QLabel* DescriptionText() const { return description_; }

private:
    CRouteList& routes_;
    CDolphinMaritime pln_;
    std::function<void()> replacing_;
    std::string fileTitle_;
    std::string folder_;
    QLabel* name_ = nullptr;
    QLabel* description_ = nullptr;
    CMyListCtrl* table_ = nullptr;
};
