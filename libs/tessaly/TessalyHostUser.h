#pragma once
// For the host tests of the library: the host's application object, the functions the library
// exports, and a user at the keyboard who answers each window the library opens, in order, as
// a person would (types a name, picks a row, chooses a file, presses a button). Everything the
// user saw is kept; a window nobody planned an answer for is cancelled and noted.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/Text1252.h"
#include "tests/support/LibraryHost.h"
#include "tests/support/TestSupport.h"

namespace tessaly_host {

// Made once and never destroyed, as a host's lives as long as its process: destroyed at exit,
// after the statics of this program and of the loaded library, its clean-up would reach what
// those left in Qt's caches.
inline QApplication& HostApplication()
{
    static int argc = 1;
    static char name[] = "tessaly_host_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// Whether a mangled name is a function of the namespace tessaly itself, not a member of one of
// its classes: "_ZN7tessaly<length><name>" followed by the end of the name ('E') or an ABI tag.
inline bool IsNamespaceFunction(const std::string& symbol)
{
    const std::string prefix = "_ZN7tessaly";
    if (!symbol.starts_with(prefix))
        return false;
    std::size_t at = prefix.size();
    std::size_t length = 0;
    while (at < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[at])) != 0)
        length = length * 10 + static_cast<std::size_t>(symbol[at++] - '0');
    at += length;
    return length > 0 && at < symbol.size() && (symbol[at] == 'E' || symbol[at] == 'B');
}

// The functions the finished library exports (its classes' members aside), by mangled name;
// a failure, and none, when nm (binutils) is not installed.
inline std::set<std::string> ExportedFunctions(const std::string& libraryPath)
{
    std::set<std::string> functions;
    if (quorl::test::RunCommand("command -v nm").empty()) {
        ADD_FAILURE() << "nm (binutils) is not installed";
        return functions;
    }
    for (const std::string& symbol : quorl::test::ListLines(quorl::test::RunCommand(
             "nm -D --extern-only --defined-only --format=just-symbols '" + libraryPath + "'")))
        if (symbol == "TessalyLibraryVersion" || IsNamespaceFunction(symbol))
            functions.insert(symbol);
    return functions;
}

// A button's caption without its shortcut mark ("&Yes" is "Yes").
inline QString Caption(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    return text;
}

// Every text a window shows: its title, labels, fields, buttons and the cells of its lists.
inline std::string TextsOf(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    if (auto* box = qobject_cast<QMessageBox*>(window))
        texts << box->text();
    for (auto* label : window->findChildren<QLabel*>()) texts << label->text();
    for (auto* edit : window->findChildren<QLineEdit*>()) texts << edit->text();
    for (auto* button : window->findChildren<QAbstractButton*>()) texts << Caption(button);
    for (auto* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
    }
    return texts.join(QLatin1Char('\n')).toStdString();
}

struct Seen {
    std::string title;
    std::string texts;
    bool cancelled = false;
};

// One answer: the window it expects (part of its title) and what the user does there.
struct Answer {
    std::string title;
    std::function<void(QWidget*)> act;
};

inline void PressButton(QWidget* window, const QString& caption)
{
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (Caption(button) == caption && button->isVisible()) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
}

// Presses a button of the window ("Yes", "OK", "GPX", ...).
inline Answer Press(std::string title, const char* caption)
{
    return {std::move(title), [caption](QWidget* w) { PressButton(w, QString::fromLatin1(caption)); }};
}

// Types into a name entry and presses OK; an empty text keeps what the entry proposed.
inline Answer Name(std::string title, std::string text)
{
    return {std::move(title), [text](QWidget* w) {
                auto* dialog = qobject_cast<QInputDialog*>(w);
                ASSERT_NE(dialog, nullptr) << w->windowTitle().toStdString();
                if (!text.empty())
                    dialog->setTextValue(platform::qt::FromWindows1252(text));
                dialog->accept();
            }};
}

// Chooses a file in a file dialog.
inline Answer File(std::string path)
{
    return {"", [path](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(dialog, nullptr) << w->windowTitle().toStdString();
                // Typed into the name field, as a user does, in the file's folder; accepted as
                // typed, without waiting for the dialog's view of the folder.
                const QFileInfo file(platform::qt::FromFileName(path));
                dialog->setDirectory(file.absolutePath());
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(file.fileName());
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            }};
}

// Selects (clicks) the rows showing one of the texts in the window's list of that name (its
// first list when no name is given), then presses the button.
inline Answer PickIn(std::string title, const char* list, std::vector<std::string> rows, const char* caption = "OK")
{
    return {std::move(title), [list, rows, caption](QWidget* w) {
                const auto views = w->findChildren<QAbstractItemView*>(list ? QString::fromLatin1(list) : QString());
                ASSERT_FALSE(views.isEmpty()) << w->windowTitle().toStdString();
                QAbstractItemView* view = views.front();
                const QAbstractItemModel* model = view->model();
                view->selectionModel()->clear();
                for (int row = 0; row < model->rowCount(); ++row)
                    for (int column = 0; column < model->columnCount(); ++column)
                        for (const std::string& wanted : rows)
                            if (model->index(row, column).data().toString().toStdString() == wanted)
                            {
                                view->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select |
                                                                                         QItemSelectionModel::Rows);
                                emit view->clicked(model->index(row, column));
                            }
                PressButton(w, QString::fromLatin1(caption));
            }};
}

inline Answer Pick(std::string title, std::vector<std::string> rows, const char* caption = "OK")
{
    return PickIn(std::move(title), nullptr, std::move(rows), caption);
}

// Chooses the item of that text in a menu that popped up, as a click on it would.
inline Answer Menu(const char* item)
{
    return {"", [item](QWidget* w) {
                auto* menu = qobject_cast<QMenu*>(w);
                ASSERT_NE(menu, nullptr) << w->metaObject()->className();
                for (QAction* action : menu->actions()) {
                    if (action->text() == QString::fromLatin1(item)) {
                        menu->setActiveAction(action);
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                        QApplication::sendEvent(menu, &enter);
                        return;
                    }
                }
                ADD_FAILURE() << "no menu item " << item;
                menu->close();
            }};
}

// Right-clicks the window's list of that name, which pops up its menu.
inline Answer RightClick(std::string title, const char* list)
{
    return {std::move(title), [list](QWidget* w) {
                auto* view = w->findChild<QAbstractItemView*>(QString::fromLatin1(list));
                ASSERT_NE(view, nullptr) << list;
                emit view->customContextMenuRequested(view->rect().center());
            }};
}

// Does something of its own in the window.
inline Answer Do(std::string title, std::function<void(QWidget*)> act)
{
    return {std::move(title), std::move(act)};
}

class HostUser {
public:
    explicit HostUser(std::deque<Answer> answers) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }
    ~HostUser() { timer_.stop(); }
    HostUser(const HostUser&) = delete;
    HostUser& operator=(const HostUser&) = delete;

    const std::vector<Seen>& seen() const { return seen_; }
    std::size_t unused() const { return answers_.size(); }

private:
    void Look()
    {
        // After an answer the windows are given time to settle: the one answered to close, the
        // loop it ran to end, and the code after it to run before the next window is looked at.
        if (++waited_ < 4)
            return;
        // A menu popped up over a window is answered first.
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        if (window == last_ && waited_ < 8)
            return;
        last_ = window;
        waited_ = 0;
        Seen seen{window->windowTitle().toStdString(), TextsOf(window)};
        if (answers_.empty()) {
            seen.cancelled = true;
            seen_.push_back(seen);
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        EXPECT_NE(seen.title.find(answer.title), std::string::npos)
            << "expected \"" << answer.title << "\", shown \"" << seen.title << "\"";
        seen_.push_back(seen);
        // From the event loop, not from this timer: a window the answer opens runs its own
        // loop, in which this timer must go on firing.
        QPointer<QWidget> target(window);
        QTimer::singleShot(0, window, [target, act = std::move(answer.act)] {
            if (target)
                act(target);
        });
    }

    std::deque<Answer> answers_;
    std::vector<Seen> seen_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int waited_ = 0;
};

}  // namespace tessaly_host
