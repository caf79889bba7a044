#pragma once
// The in-place text editor of a list cell: free text, or only the characters of a set (the
// numeric cells take "0123456789.+-"); a paste holding any other character pastes nothing.

#include "controls/BaseEdit.h"

class CInPlaceEdit : public CBaseEdit {
public:
    explicit CInPlaceEdit(std::string allowed = {}, QWidget* parent = nullptr);

    void Cut() override;
    void Paste() override;

    std::string allowed;  // empty: every printable character

protected:
    void ShowValue() override {}
    void OnChar(char key) override;
    void OnDeleteKey() override { del(); }
    void OnInsertKey() override { Paste(); }

private:
    bool Allowed(const std::string& text) const;
};
