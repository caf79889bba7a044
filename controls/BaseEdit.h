#pragma once
// The base of every masked entry field (angles, positions, numbers, speeds, headings,
// integers): valid and read-only states, the modified flag the owning dialog tests when the
// field loses the focus, select-all on focus and on the first click, the Cut/Copy/Paste
// menu, change notifications posted to the parent, focus notifications posted to the main
// window, a tooltip, and an in-place mode that edits one cell of a list.
//
// How characters are accepted is the business of each derived class; the base turns Qt's key
// events into the character codes they stand for (8 Backspace, 3 Ctrl+C, 22 Ctrl+V, 24
// Ctrl+X) and the Delete and Insert keys.

#include "controls/MaskedText.h"

#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The tooltip of a field: its text is set once, the first time the field shows a value.
class CMyToolTip {
public:
    bool created = false;
    std::int32_t unused = 0;
    std::string tipText;

    // Nothing for a null control or an empty text; otherwise the control's tip becomes the
    // text and the tooltip counts as created.
    void SetTip(QWidget* control);
};

// What an in-place edit reports when it ends: the text (none when cancelled with Escape) and
// 1 as item parameter when it was ended with Tab.
struct InPlaceEditEnd {
    int controlId = 0;
    int item = 0;
    int column = 0;
    std::optional<std::string> text;
    int itemParam = 0;
};

// Menu commands of the context menu.
inline constexpr int kEditMenuCut = 100;
inline constexpr int kEditMenuCopy = 101;
inline constexpr int kEditMenuPaste = 102;

class CBaseEdit : public QLineEdit {
public:
    // Kind codes of the concrete classes; owners may read them, the controls never do.
    enum Kind : int { kKindAngle = 1, kKindInteger = 8, kKindLatitude = 9, kKindLongitude = 10, kKindDouble = 15, kKindSpeed = 17 };

    explicit CBaseEdit(QWidget* parent = nullptr);
    // Posts UM_EDITBOX_KILL_FOCUS_DATA to the main window, when there is one.
    ~CBaseEdit() override;

    // 1: the value is shown and the field enabled; otherwise "n/a" and disabled (the value is
    // kept). The result is the field's new enabled state.
    virtual int Enable(int valid);
    // Creates the field as a bordered child of `parent` over `rect` (parent coordinates) with
    // control id 1000, the parent's font and the focus, for editing one list cell. True when
    // created.
    virtual bool CreateInPlace(const QRect& rect, QWidget* parent);
    // Binds the field to a parent with a control id and shows its value (the dialog-template
    // binding of the field).
    bool Create(QWidget* parent, const QRect& rect, int controlId);

    // In in-place mode Escape, Enter and Tab end the edit (the focus goes to the parent). True
    // when the key (a character code: 27, 13 or 9) was consumed.
    bool HandleInPlaceKey(int key);

    // Owner-set fields.
    bool inPlace = false;
    int editedItem = 0;
    int editedColumn = 0;
    bool enterAsTab = false;
    bool selectAllOnFirstClick = true;
    // Called once when an in-place edit ends; the owner deletes the field afterwards
    // (deleteLater), never inside the call.
    std::function<void(const InPlaceEditEnd&)> onInPlaceEnd;

    // Managed by the field.
    bool endedByTab = false;
    bool cancelled = false;
    int kindCode = 0;
    int valid = 1;
    int readOnly = 0;
    bool modified = false;
    bool created = false;
    bool selectAllPending = false;
    int caret = 0;
    int textWidth = 0;  // number fields: largest number of characters
    std::string text;  // the last text shown or read; in in-place mode the initial text
    CMyToolTip tooltip;

    int ControlId() const { return controlId_; }
    void SetControlId(int id) { controlId_ = id; }

    // The menu command (100 Cut, 101 Copy, 102 Paste) as if picked from the context menu.
    void RunMenuCommand(int command);

    // The field's text as Windows-1252 bytes, and setting it.
    std::string WindowText() const;
    void SetWindowText(const std::string& bytes);

protected:
    // Shows the class's value in its format.
    virtual void ShowValue() = 0;
    // The window's text and selection, and putting them back (the selection collapsed to the
    // caret).
    MaskedText Field() const;
    void ApplyField(const MaskedText& field);

    // The class's own operations behind the keys and the menu.
    virtual void OnChar(char key) = 0;
    virtual void OnDeleteKey() = 0;
    virtual void OnInsertKey() = 0;
    virtual void Cut() = 0;
    virtual void Paste() = 0;
    // Read-only angle fields swallow even the caret keys; number fields let them move.
    virtual bool CaretKeysWhileReadOnly() const { return true; }

    // Ctrl+C copies, Ctrl+V pastes and Ctrl+X cuts with the class's operations; true when the
    // key is done with (one of these, or any key while read-only).
    bool ClipboardKey(char key);
    // Posts a change message to the parent: wParam (message << 16) | control id, lParam 0.
    void NotifyParent(std::uint32_t message);
    // Shows the class's word ("Angle", "Double", "Integer") as the tip, once.
    void ShowTipWord(const char* word);
    // The clipboard's text as Windows-1252 bytes; empty when it holds none.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& bytes);
    // Widens an in-place field to its text, but not beyond the parent's right edge.
    void WidenToText();

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void EndInPlace();

    int controlId_ = 0;
    bool ended_ = false;
};

// The application's main window (the first top-level QMainWindow); null when there is none.
QWidget* ApplicationMainWindow();
