#include "tests/support/FileDialogAnswer.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace quorl::test {
namespace {

// The dialog shown and its file name box holding the focus, as on a machine where the window
// was activated before the test's answer came: the typed name is what the dialog gives back.
TEST(FileDialogAnswer, ChoosesTheFileWhileTheNameBoxHasTheFocus)
{
    TempDir folder;
    const std::string file = (folder.path() / "Week 12.zip").string();
    ASSERT_TRUE(WriteFileBytes(file, "PK"));
    QFileDialog dialog(nullptr, QStringLiteral("Install"), QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog.activateWindow();
        name->setFocus();
        QApplication::processEvents();
        typed = ChooseFileIn(dialog, QString::fromStdString(file));
        if (dialog.isVisible())
            dialog.reject();  // never left waiting
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(typed);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(file)});
}

}  // namespace
}  // namespace quorl::test
