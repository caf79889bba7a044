/*
 * Turns keys, clipboard actions and clicks into edits of a masked angle text. Each edit copies the
 * text into a MaskedText, lets the current mask change or refuse it, and applies it only when
 * accepted. Keys then go through Reread, which reports only a changed value, while a successful
 * cut or paste goes through Changed, which reports regardless.
 */
#include "controls/EditAngle.h"

#include "foundation/RegisteredMessages.h"

#include <QMouseEvent>

CEditAngle::CEditAngle(QWidget* parent, int type, int kind) : CBaseEdit(parent), angleType(type)
{
    kindCode = kind;
    SetValue(AngleDef());
}

void CEditAngle::SetAngle(double radians)
{
    AngleDef a;
    a.SetRadians(radians);
    SetValue(a);
}

// Notifies nobody and clears modified. While valid is false, angle and text still take the new
// value but the widget's own text stays.
void CEditAngle::SetValue(const AngleDef& a)
{
    const CAngleMask mask = Mask();
    text.clear();
    // The limit must change before the text is set, because QLineEdit cuts text longer than
    // maxLength.
    if (maxLength() != mask.Length() && mask.Length() > 0)
        setMaxLength(mask.Length());
    angle = a;
    text = mask.ValueText(angle.radians);
    if (valid)
        SetWindowText(text);
    modified = false;
    ShowTipWord("Angle");
}

// Here before is the value parsed from the text ahead of the edit, not angle.radians, so digits
// lost in display never count as a change.
void CEditAngle::Reread(double before)
{
    const double after = ParseAngleText(WindowText(), angleType);
    angle.SetFromText(WindowText(), angleType);
    if (after != before) {
        modified = true;
        NotifyParent(UM_EDIT_ANGLE);
        NotifyParent(UM_EDIT_UPDATE);
    }
}

void CEditAngle::OnChar(char key)
{
    if (ClipboardKey(key) || !valid)
        return;
    const double before = ParseAngleText(WindowText(), angleType);
    MaskedText field = Field();
    if (Mask().Key(field, key))
        ApplyField(field);
    Reread(before);
}

void CEditAngle::OnDeleteKey()
{
    if (!valid)
        return;
    const double before = ParseAngleText(WindowText(), angleType);
    MaskedText field = Field();
    std::string cut;
    if (Mask().Delete(field, cut)) {
        if (!cut.empty())
            SetClipboardText(cut);
        ApplyField(field);
    }
    Reread(before);
}

void CEditAngle::OnInsertKey() { Paste(); }

void CEditAngle::Cut()
{
    if (readOnly || !valid)
        return;
    const double before = ParseAngleText(WindowText(), angleType);
    MaskedText field = Field();
    std::string cut;
    if (Mask().Cut(field, cut)) {
        SetClipboardText(cut);
        ApplyField(field);
        Changed();
        return;
    }
    Reread(before);
}

// A cut or paste that took place is always told to the owner, even when the value reads the
// same (a hemisphere letter changed at 0, or zeros pasted over zeros).
void CEditAngle::Changed()
{
    angle.SetFromText(WindowText(), angleType);
    modified = true;
    NotifyParent(UM_EDIT_ANGLE);
    NotifyParent(UM_EDIT_UPDATE);
}

void CEditAngle::Paste()
{
    if (readOnly || !valid)
        return;
    const double before = ParseAngleText(WindowText(), angleType);
    MaskedText field = Field();
    if (Mask().Paste(field, ClipboardText())) {
        ApplyField(field);
        Changed();
        return;
    }
    Reread(before);
}

void CEditAngle::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // Setting the caret would drop a selection, so only a plain click is moved off a separator.
    if (!readOnly && e->button() == Qt::LeftButton && !hasSelectedText()) {
        const CAngleMask mask = Mask();
        const int c = cursorPosition();
        if (!mask.IsEditable(c))
            setCursorPosition(mask.NextEditable(c));
    }
}
