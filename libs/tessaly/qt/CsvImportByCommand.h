#pragma once
// For tests of the library's CSV imports through the commands a host calls: the host's three
// lists, and one import run as a user runs it (the command, the dialog's "Select File", the
// file chosen in its file dialog).

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"

namespace tessaly {

struct CsvImportLists {
    CRouteList routes;
    CWaypointList waypoints;
    CBoundaryList boundaries;
    ~CsvImportLists()
    {
        routes.RemoveAll();
        waypoints.RemoveAll();
        boundaries.RemoveAll();
    }
    int Count(CsvImportKind kind) const
    {
        switch (kind) {
        case CsvImportKind::Route: return routes.GetSize();
        case CsvImportKind::Waypoints: return waypoints.GetSize();
        default: return boundaries.GetSize();
        }
    }
};

// Presses the dialog's "Select File" as the user would, once the current event is done.
inline void PressSelectFile(CImportFromCsvDlg& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Select File"))
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// Runs the kind's command, presses "Select File", chooses `path` and hands the dialog to
// `inside` once the file is loaded (the dialog is closed afterwards when still open). What the
// command returned.
inline bool RunImport(CsvImportKind kind, CsvImportLists& lists, const std::string& path, const std::function<void(CImportFromCsvDlg&)>& inside)
{
    bool pressed = false, chosen = false, done = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* files = qobject_cast<QFileDialog*>(window); files && files->isVisible() && !chosen) {
                chosen = quorl::test::ChooseFileIn(*files, platform::qt::FromFileName(path));
                return;
            }
        auto* dialog = dynamic_cast<CImportFromCsvDlg*>(QApplication::activeModalWidget());
        if (!dialog || done)
            return;
        if (!pressed) {
            pressed = true;
            PressSelectFile(*dialog);
            return;
        }
        if (!chosen)
            return;
        done = true;
        ticker.stop();
        inside(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    ticker.start(10);
    bool result = false;
    switch (kind) {
    case CsvImportKind::Route: result = ImportRouteFromCSV(&lists.routes); break;
    case CsvImportKind::Waypoints: result = ImportWaypoints(&lists.waypoints); break;
    case CsvImportKind::Boundary: result = ImportBoundary(&lists.boundaries); break;
    }
    ticker.stop();
    EXPECT_TRUE(done) << "the dialog never had its file";
    return result;
}

}  // namespace tessaly
