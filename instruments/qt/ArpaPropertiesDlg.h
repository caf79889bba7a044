#pragma once
// The radar-target properties: whether the radar's sentences are read and checked, what the
// labels show, the chart layer's range filter, own-ship data from the radar and the trails.
// Accepting applies the choices to the list and writes "ARPA Settings".

#include "controls/ColourDialogEx.h"
#include "instruments/Arpa.h"

#include <vector>

class QCheckBox;
class QSpinBox;

class CArpaPropertiesDlg : public CColourDialogEx {
public:
    explicit CArpaPropertiesDlg(CArpa& arpa, QWidget* parent = nullptr);

    // The check box of a settings key ("Enable Zadov", "Filter Data", ...); null for others.
    QCheckBox* Check(const char* key) const;
    QSpinBox* RangeFilter() const { return rangeFilter_; }
    // Applies the controls to the list and saves its settings; false when they could not be
    // saved (the list keeps the new values).
    bool Apply();
    void accept() override;

private:
    struct Flag {
        const char* key;
        bool* value;
        QCheckBox* box;
    };
    CArpa& arpa_;
    std::vector<Flag> flags_;
    QSpinBox* timeout_ = nullptr;
    QSpinBox* rangeFilter_ = nullptr;
};

// The properties command: runs the dialog modally; true when the settings were changed.
bool EditArpaProperties(CArpa& arpa, QWidget* parent);
