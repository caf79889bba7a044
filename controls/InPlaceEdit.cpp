/*
 * Lets typed and pasted text into a cell's editor only when it passes the same test against the
 * allowed set, converting it from Windows-1252 on the way.
 */
#include "controls/InPlaceEdit.h"

#include "platform/qt/Text1252.h"

CInPlaceEdit::CInPlaceEdit(std::string set, QWidget* parent) : CBaseEdit(parent), allowed(std::move(set))
{
    inPlace = true;
}

bool CInPlaceEdit::Allowed(const std::string& text) const
{
    if (allowed.empty())
        return true;
    return text.find_first_not_of(allowed) == std::string::npos;
}

void CInPlaceEdit::OnChar(char key)
{
    if (ClipboardKey(key))
        return;
    // Handled before the test, since a set such as the numeric one does not hold the backspace
    // character.
    if (key == '\b') {
        backspace();
        return;
    }
    const std::string typed(1, key);
    if (Allowed(typed))
        insert(platform::qt::FromWindows1252(typed));
}

void CInPlaceEdit::Cut()
{
    if (!readOnly)
        cut();
}

void CInPlaceEdit::Paste()
{
    if (readOnly)
        return;
    const std::string text = ClipboardText();
    if (!text.empty() && Allowed(text))
        insert(platform::qt::FromWindows1252(text));
}
