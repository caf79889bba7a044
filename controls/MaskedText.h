#pragma once
// A field's text and selection, as the keystroke engines of the entry fields work on them.

#include <string>

// The text and the selection [selStart, selEnd); the caret stands at selEnd when nothing is
// selected (selStart == selEnd).
struct MaskedText {
    std::string text;
    int selStart = 0;
    int selEnd = 0;

    int Caret() const { return selEnd; }
    void SetCaret(int c) { selStart = selEnd = c; }
    bool operator==(const MaskedText&) const = default;
};
