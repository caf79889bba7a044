#pragma once
// For the program's tests of KMZ overlays: a KML document packed as an archive, and the archive
// added to the overlays through the Overlays menu's "Load and Display" of KMZ files, as the user
// adds one: the list's dialog, its "Add" button and the file dialog it opens, then OK.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "outside/overlays/OverlayFileLists.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"

// The document at `document` packed as "doc.kml" of a KMZ archive (deflated, as Google Earth
// packs them).
inline bool PackKmz(const std::string& document, const std::string& archive)
{
    const std::string command = "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED); "
                                "z.write(sys.argv[1],'doc.kml'); z.close()\" '" +
                                document + "' '" + archive + "'";
    return std::system(command.c_str()) == 0;
}

// Overlays > KMZ Files > Load and Display: the dialog's "Add" answered with `archive` in the file
// dialog, then OK. False when the dialog or its button was not found.
inline bool AddKmzThroughTheMenu(CMainFrame& frame, const std::string& archive)
{
    bool added = false;
    std::unique_ptr<quorl::test::FileChooser> chooser;
    QTimer edit;
    QObject::connect(&edit, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<COverlayFileListDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        edit.stop();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Add")) {
                chooser = std::make_unique<quorl::test::FileChooser>(platform::qt::FromFileName(archive));
                button->click();
                added = chooser->Chose() && dialog->Entries().size() == 1;
            }
        dialog->accept();
    });
    edit.start(10);
    frame.OnOverlayCommand(menurules::kKmlLoad);
    return added;
}
