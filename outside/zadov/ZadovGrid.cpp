/*
 * Lets the user edit an easting and a northing through a replaceable GridAsker, the built-in one
 * being a small Qt form. ZadovGrid hands the asker a copy of the position and takes it over only
 * when the asker confirms and both numbers are finite.
 */
#include "outside/zadov/ZadovGrid.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QThread>
#include <cmath>

#include "platform/qt/Text1252.h"

namespace zadov {
namespace {

class DialogGridAsker : public GridAsker {
public:
    bool Ask(std::string_view title, tagXY& position, int /*flags*/, QWidget* parent) override
    {
        // Without a user-interface thread nobody can answer: nothing is confirmed.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return false;
        QDialog dialog(parent);
        dialog.setWindowTitle(platform::qt::FromWindows1252(title));
        // The layout, fields and buttons are owned by the dialog on the stack and go with it on
        // each return.
        auto* layout = new QFormLayout(&dialog);
        // The C locale writes and reads a decimal point whatever the user's language, so an
        // unedited field reads back as shown, to three decimals.
        const QLocale c = QLocale::c();
        auto* easting = new QLineEdit(c.toString(position.x, 'f', 3), &dialog);
        auto* northing = new QLineEdit(c.toString(position.y, 'f', 3), &dialog);
        layout->addRow(QStringLiteral("Easting"), easting);
        layout->addRow(QStringLiteral("Northing"), northing);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        bool okE = false, okN = false;
        const double e = c.toDouble(easting->text().trimmed(), &okE);
        const double n = c.toDouble(northing->text().trimmed(), &okN);
        // An empty or non-numeric field ends the dialog like a cancel: the position stays as it
        // was and the form is not shown again.
        if (!okE || !okN || !std::isfinite(e) || !std::isfinite(n))
            return false;
        position = {e, n};
        return true;
    }
};

GridAsker* current = nullptr;

}  // namespace

GridAsker* InstallGridAsker(GridAsker* asker)
{
    GridAsker* old = current;
    current = asker;
    return old;
}

}  // namespace zadov

bool ZadovGrid(std::string_view title, tagXY& position, int flags, QWidget* parent)
{
    static zadov::DialogGridAsker program;
    zadov::GridAsker& asker = zadov::current ? *zadov::current : program;
    tagXY entered = position;
    // Tested here again because an installed asker may confirm a value that is not finite.
    if (!asker.Ask(title, entered, flags, parent) || !std::isfinite(entered.x) || !std::isfinite(entered.y))
        return false;
    position = entered;
    return true;
}
