#pragma once
// For tests of the program's CSV imports as the user makes them: the menu command, "Select File"
// and the file chosen in its file dialog, each column given its kind from its header menu, then
// the Import button.
#include "app/DemoFrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/ModalWindowForTests.h"
#include "overlays/CsvImport.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline QPushButton* ButtonOf(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

inline void ImportCsv(CMainFrame& frame, int command, const QString& importButton, const std::string& csv,
                      const std::vector<const char*>& kinds)
{
    const bool opened = modal_test::WhileOpen<CImportFromCSVFileDlg>(
        [&] { return ChooseMenuCommand(frame, command); },
        [&](CImportFromCSVFileDlg& dialog) {
            QPushButton* select = ButtonOf(dialog, QStringLiteral("Select File"));
            QPushButton* import = ButtonOf(dialog, importButton);
            if (select && import) {
                const quorl::test::FileChooser answer(platform::qt::FromFileName(csv));
                select->click();
                EXPECT_TRUE(answer.Chose());
                for (int column = 0; column < static_cast<int>(kinds.size()); ++column)
                    dialog.HeaderMenuCommand(column, FindCsvColumnKind(dialog.Grid().Target(), kinds[column]) + 1);
                import->click();
            }
            if (!select || !import)
                ADD_FAILURE() << "the dialog has no button \"Select File\" or its Import button";
            dialog.reject();
        });
    EXPECT_TRUE(opened);
}
