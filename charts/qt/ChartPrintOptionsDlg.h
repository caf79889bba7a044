#pragma once
// The chart print options dialog (resource 243): which labels, and which kinds of object are
// printed over the chart. It edits the caller's print options record: OK stores the choices,
// Cancel (the default button, so that Enter never starts a print by accident) leaves the
// record as it was.

#include "controls/ColourDialogEx.h"

#include <array>

struct PrintOptionsDef;
class CColourButton;
class QCheckBox;
class QComboBox;
class QLabel;

class CChartPrintOptionsDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 243;
    static constexpr int kFlagCount = 12;

    explicit CChartPrintOptionsDlg(QWidget* parent = nullptr);

    // The record to edit; set before the dialog runs. The controls are filled from it.
    void SetOptions(PrintOptionsDef* options);

    QComboBox* LabelModeBox() const { return labelMode_; }
    // The check boxes in the order of the record's flags.
    QCheckBox* FlagBox(int index) const { return flags_[static_cast<std::size_t>(index)]; }
    CColourButton* OkButton() const { return ok_; }
    CColourButton* CancelButton() const { return cancel_; }

public slots:
    void accept() override;

private:
    PrintOptionsDef* options_ = nullptr;
    QLabel* labels_;
    QComboBox* labelMode_;
    std::array<QCheckBox*, kFlagCount> flags_{};
    CColourButton* ok_;
    CColourButton* cancel_;
};

// Runs the dialog modally without a parent on the record; true when it ended with OK (the
// caller then saves the print options and goes on to the printer dialog).
bool DoChartPrintOptions(PrintOptionsDef& options);
