#pragma once
// The dialog "Console Options": the console's font size and the check boxes of its optional
// groups and rows. Works on the caller's options record, which OK fills and Cancel leaves.
#include "app/ConsoleOptions.h"
#include "controls/ColourDialogEx.h"

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class CGroupCheck;

class CConsoleOptionsDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 489;

    CConsoleOptionsDlg(ConsoleOptionsDef* options, QWidget* parent = nullptr);

    void accept() override;

    // The controls by their ids, for tests and callers.
    QComboBox* FontSize() const { return fontSize_; }
    QCheckBox* Check(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ConsoleOptionsDef* options_;
    QComboBox* fontSize_;
    struct Binding {
        int id;
        QCheckBox* box;
        bool ConsoleOptionsDef::*field;
    };
    std::vector<Binding> checks_;
    std::vector<std::pair<CGroupCheck*, QWidget*>> groupChecks_;
};
