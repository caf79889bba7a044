/*
 * Turns Qt's key, mouse, focus and menu events into the few operations a derived field implements,
 * and runs the life of an in-place edit. Keys are sorted in keyPressEvent and reach the derived
 * class as character codes, while Qt's own editing is let through just for what changes no text.
 * An in-place edit can end by key or by loss of focus, and both ways meet in EndInPlace, which
 * reports once. Text crosses between Qt and the fields as Windows-1252 bytes.
 */
#include "controls/BaseEdit.h"

#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

void CMyToolTip::SetTip(QWidget* control)
{
    if (!control || tipText.empty())
        return;
    control->setToolTip(platform::qt::FromWindows1252(tipText));
    created = true;
}

QWidget* ApplicationMainWindow()
{
    // The destructor of a field comes through here too, and may run when no application object
    // exists.
    if (!qApp)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w))
            return w;
    }
    return nullptr;
}

CBaseEdit::CBaseEdit(QWidget* parent) : QLineEdit(parent) {}

CBaseEdit::~CBaseEdit()
{
    if (QWidget* main = ApplicationMainWindow())
        platform::qt::PostRegisteredMessage(main, UM_EDITBOX_KILL_FOCUS_DATA, 0, 0);
}

bool CBaseEdit::Create(QWidget* parent, const QRect& rect, int controlId)
{
    created = true;
    setParent(parent);
    setGeometry(rect);
    controlId_ = controlId;
    // Calls the derived class's ShowValue, so Create must be called on a finished object, not from
    // this class's constructor.
    Enable(valid);
    setReadOnly(readOnly != 0);
    modified = false;
    // Needed even for a field that was visible before, because setParent hides a widget.
    show();
    return true;
}

// Does not set inPlace: the owner does, and until then neither the ending keys nor the loss of
// focus end the edit.
bool CBaseEdit::CreateInPlace(const QRect& rect, QWidget* parent)
{
    if (!parent)
        return false;
    setParent(parent);
    setGeometry(rect);
    setFrame(true);
    controlId_ = 1000;
    setFont(parent->font());
    SetWindowText(text);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    // Comes last because it measures the text just set and starts from the geometry given above.
    WidenToText();
    return true;
}

void CBaseEdit::WidenToText()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const int wanted = QFontMetrics(parent->font()).horizontalAdvance(QLineEdit::text()) + 5;
    QRect r = geometry();
    if (r.width() >= wanted)
        return;
    // Here right is one past the last pixel, while QRect's right edge is the last pixel itself.
    // With left 10 and wanted 85 it is 95, so the edge becomes 94 and the width 85. If the
    // parent's contents end at pixel 79, the edge stops there. The max keeps the field from
    // shrinking when it already reaches beyond the parent.
    const int right = std::min(r.left() + wanted, parent->contentsRect().right() + 1);
    r.setRight(std::max(right - 1, r.right()));
    setGeometry(r);
}

bool CBaseEdit::HandleInPlaceKey(int key)
{
    if (!inPlace)
        return false;
    if (key != 27 && key != 13 && key != 9)
        return false;
    // Both flags must be set before the focus moves: setFocus on the parent brings focusOutEvent,
    // which calls EndInPlace, and that reads them. The direct call further down then finds the
    // edit ended and does nothing.
    if (key == 27)
        cancelled = true;
    if (key == 9)
        endedByTab = true;
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
    // Without a window that takes the focus the edit still ends here.
    EndInPlace();
    return true;
}

void CBaseEdit::EndInPlace()
{
    if (!inPlace || ended_)
        return;
    // Set before hide, which takes the focus away and so leads back here through focusOutEvent.
    // Nothing sets it back, so one field object serves one in-place edit.
    ended_ = true;
    InPlaceEditEnd end;
    end.controlId = controlId_;
    end.item = editedItem;
    end.column = editedColumn;
    // After Escape the text stays without a value, which differs from an empty string the user
    // left on purpose.
    if (!cancelled)
        end.text = WindowText();
    end.itemParam = endedByTab ? 1 : 0;
    hide();
    if (onInPlaceEnd)
        onInPlaceEnd(end);
}

int CBaseEdit::Enable(int v)
{
    // Any value but 1 disables the field. The n/a goes into the window text alone.
    valid = v;
    if (valid == 1)
        ShowValue();
    else
        SetWindowText("n/a");
    setEnabled(valid == 1);
    // Qt reports a child of a disabled parent as disabled, so this can be 0 although valid is 1.
    return isEnabled() ? 1 : 0;
}

MaskedText CBaseEdit::Field() const
{
    MaskedText field;
    field.text = WindowText();
    if (hasSelectedText()) {
        field.selStart = selectionStart();
        field.selEnd = selectionEnd();
    } else {
        // Without a selection the caret is stored as an empty one, and ApplyField reads equal ends
        // back as a caret.
        field.SetCaret(cursorPosition());
    }
    return field;
}

void CBaseEdit::ApplyField(const MaskedText& field)
{
    // Setting the text moves Qt's cursor and drops the selection, so it comes before the positions
    // are put back, and is left out when nothing changed.
    if (field.text != WindowText())
        SetWindowText(field.text);
    // Qt takes a start and a length: a selection from 2 to 5 is passed as 2 and 3.
    if (field.selStart != field.selEnd)
        setSelection(field.selStart, field.selEnd - field.selStart);
    else
        setCursorPosition(field.Caret());
}

std::string CBaseEdit::WindowText() const { return platform::qt::ToWindows1252(QLineEdit::text()); }

void CBaseEdit::SetWindowText(const std::string& bytes) { setText(platform::qt::FromWindows1252(bytes)); }

bool CBaseEdit::ClipboardKey(char key)
{
    // Copying is tested before the read-only state, so it works in a read-only field; any other
    // key there counts as done, and the caller drops it.
    if (key == 3) {
        copy();
        return true;
    }
    if (readOnly)
        return true;
    if (key == 22)
        Paste();
    else if (key == 24)
        Cut();
    return key == 22 || key == 24;
}

void CBaseEdit::NotifyParent(std::uint32_t message)
{
    if (QWidget* parent = parentWidget()) {
        // Message 5 from control 1000 gives 0x503E8. The mask keeps a negative or large id out of
        // the message's half.
        const std::uintptr_t wParam = (static_cast<std::uintptr_t>(message) << 16) |
                                      (static_cast<std::uint32_t>(controlId_) & 0xFFFFu);
        platform::qt::PostRegisteredMessage(parent, message, wParam, 0);
    }
}

void CBaseEdit::ShowTipWord(const char* word)
{
    if (tooltip.created || tooltip.tipText == word)
        return;
    tooltip.tipText = word;
    tooltip.SetTip(this);
}

std::string CBaseEdit::ClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? platform::qt::ToWindows1252(clipboard->text()) : std::string();
}

void CBaseEdit::SetClipboardText(const std::string& bytes)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(platform::qt::FromWindows1252(bytes));
}

// Tests readOnly itself because it can be called without the menu, whose greyed entries would
// otherwise be the only bar.
void CBaseEdit::RunMenuCommand(int command)
{
    switch (command) {
    case kEditMenuCut:
        if (!readOnly)
            Cut();
        break;
    case kEditMenuCopy:
        copy();
        break;
    case kEditMenuPaste:
        if (!readOnly)
            Paste();
        break;
    default:
        break;
    }
}

bool CBaseEdit::event(QEvent* e)
{
    // Tab normally moves the focus before the field sees it; in in-place mode it ends the
    // edit and tells the owner so.
    if (e->type() == QEvent::KeyPress && inPlace) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Shift+Tab arrives as Backtab and is reported like Tab, so the owner cannot tell the
        // direction.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            HandleInPlaceKey(9);
            return true;
        }
    }
    return QLineEdit::event(e);
}

// The order of the tests is the rule here: keys that end an edit or move on first, then the
// clipboard, then editing keys and characters for the derived class, and what is left goes to the
// dialog or to Qt.
void CBaseEdit::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (inPlace && (enter || key == Qt::Key_Escape)) {
        HandleInPlaceKey(enter ? 13 : 27);
        return;
    }
    if (!inPlace && enterAsTab && enter) {
        focusNextChild();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    // The clipboard shortcuts are matched before Delete and Insert, since Shift+Insert and
    // Shift+Delete can be shortcuts for paste and cut. Both are sent on even when read-only, so
    // OnChar has to refuse them; ClipboardKey does that for a class that calls it.
    if (e->matches(QKeySequence::Paste)) {
        OnChar(22);
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        OnChar(24);
        return;
    }
    if (key == Qt::Key_Delete && !(e->modifiers() & Qt::ShiftModifier)) {
        if (!readOnly)
            OnDeleteKey();
        return;
    }
    if (key == Qt::Key_Insert && !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        if (!readOnly)
            OnInsertKey();
        return;
    }
    if (key == Qt::Key_Backspace) {
        OnChar('\b');
        return;
    }
    const QString typed = e->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        OnChar(platform::qt::ToWindows1252(typed)[0]);
        return;
    }
    // Enter, Escape and the function keys belong to the dialog.
    if (enter || key == Qt::Key_Escape || (key >= Qt::Key_F1 && key <= Qt::Key_F35)) {
        e->ignore();
        return;
    }
    // Caret movement and selection; no key steps the value.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        e->ignore();
        return;
    }
    // Returning without ignore swallows the key, so the dialog does not see it either.
    if (readOnly && !CaretKeysWhileReadOnly())
        return;
    if (e->modifiers() & Qt::ControlModifier && !e->matches(QKeySequence::SelectAll) &&
        key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End) {
        e->ignore();  // undo, redo and the like would bypass the mask
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CBaseEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (readOnly) {
        deselect();  // Qt selects all on Tab; a read-only field selects nothing
        return;
    }
    selectAll();
    // A click that brings the focus first selects everything here, then its press sets the caret
    // and drops the selection. The flag lets the release select all again.
    selectAllPending = true;
    if (QWidget* main = ApplicationMainWindow())
        platform::qt::PostRegisteredMessage(main, UM_EDITBOX_FOCUS_DATA, 0, 0);
}

void CBaseEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (inPlace)
        EndInPlace();
}

void CBaseEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && selectAllPending && selectAllOnFirstClick) {
        selectAllPending = false;
        // A selection dragged with the first click is kept. Later clicks find the flag cleared and
        // just place the caret.
        if (!hasSelectedText())
            selectAll();
    }
}

void CBaseEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (!valid)
        return;
    QMenu menu(this);
    QAction* cut = menu.addAction(QStringLiteral("Cut"));
    QAction* copyAction = menu.addAction(QStringLiteral("Copy"));
    QAction* paste = menu.addAction(QStringLiteral("Paste"));
    cut->setEnabled(!readOnly);
    paste->setEnabled(!readOnly);
    QPointer<CBaseEdit> self(this);
    QAction* picked = menu.exec(e->globalPos());
    if (!self || !picked)
        return;
    // The menu holds three entries, so a pick that is neither Cut nor Copy is Paste.
    RunMenuCommand(picked == cut ? kEditMenuCut : picked == copyAction ? kEditMenuCopy : kEditMenuPaste);
}
