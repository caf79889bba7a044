#pragma once
// Answers a file dialog the program opened, the way a user typing the name would.
//
// QFileDialog::selectFile leaves the file name box alone once the box has the keyboard focus,
// and the dialog takes the focus as soon as its window is activated: a test that answered with
// selectFile and accept() worked only while its timer came before the activation, and on a busy
// machine it left the dialog open for ever. The name is typed into the box instead.
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

namespace quorl::test {

// Types `path` (absolute) into the dialog's file name box and presses its Open or Save button.
// False when the dialog has no file name box to type into.
inline bool ChooseFileIn(QFileDialog& dialog, const QString& path)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    name->setText(path);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return true;
}

}  // namespace quorl::test
