/*
 * Asks the user for a name through a replaceable Asker, the built-in one being a Qt text dialog.
 * DoGetFileName lets the asker work on a copy and writes the caller's name only after a confirmed
 * answer that holds more than blanks.
 */
#include "outside/zadov/Zadov.h"

#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QThread>

namespace zadov {
namespace {

class DialogAsker : public Asker {
public:
    bool Ask(std::string_view title, std::string& name, QWidget* parent) override
    {
        // Without a user-interface thread nobody can answer: nothing is confirmed.
        if (!qApp || QThread::currentThread() != qApp->thread()) return false;
        bool ok = false;
        const QString text = QInputDialog::getText(parent, platform::qt::FromWindows1252(title), QStringLiteral("Name"),
                                                   QLineEdit::Normal, platform::qt::FromWindows1252(name), &ok);
        if (!ok) return false;
        name = platform::qt::ToWindows1252(text);
        return true;
    }
};

Asker* current = nullptr;

}  // namespace

Asker* InstallAsker(Asker* asker)
{
    // current does not own the asker, which must outlive its installation.
    Asker* old = current;
    current = asker;
    return old;
}

}  // namespace zadov

int DoGetFileName(std::string_view title, std::string& name, QWidget* parent)
{
    static zadov::DialogAsker program;
    zadov::Asker& asker = zadov::current ? *zadov::current : program;
    std::string entered = name;
    if (!asker.Ask(title, entered, parent)) return 0;
    // Names end up as file names: blanks at either end are never meant.
    const auto first = entered.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    // For "  North Sea " first is 2 and the last letter stands at 10, so 9 characters are kept.
    name = entered.substr(first, entered.find_last_not_of(' ') - first + 1);
    return 1;
}
