#pragma once
// Answers a file dialog the program opened, the way a user typing the name would.
//
// QFileDialog::selectFile leaves the file name box alone once the box has the keyboard focus,
// and the dialog takes the focus as soon as its window is activated: a test that answered with
// selectFile and accept() worked only while its timer came before the activation, and on a busy
// machine it left the dialog open for ever. The name is typed into the box instead.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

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

// Answers the next file dialog the program shows with `path`, from the event loop the dialog
// runs: make one before the command that opens the dialog.
class FileChooser {
public:
    explicit FileChooser(const QString& path)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, path] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                    timer_.stop();
                    chose_ = ChooseFileIn(*dialog, path);
                    return;
                }
        });
        timer_.start(10);
    }

    // True once a dialog was answered.
    bool Chose() const { return chose_; }

private:
    QTimer timer_;
    bool chose_ = false;
};

}  // namespace quorl::test
