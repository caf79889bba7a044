/*
 * Builds the print options dialog from one table that ties each check box to a bool member of the
 * record. The same index picks the table entry and the check box when the controls are created,
 * filled by SetOptions and written back by accept, so the three steps cannot disagree. The record
 * is touched only on OK.
 */
#include "charts/qt/ChartPrintOptionsDlg.h"

#include "controls/ColourButton.h"
#include "foundation/ProgramOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Control ids, captions and the member each check box edits, in the record's order.
struct FlagControl {
    // Becomes the check box's object name, as decimal text.
    int id;
    const char* caption;
    bool PrintOptionsDef::*member;
};

// FlagBox(index) follows this order, not the ids, which do not rise steadily: 5267 stands between
// 5261 and 5262.
constexpr std::array<FlagControl, CChartPrintOptionsDlg::kFlagCount> kFlagControls = {{
    {5255, "Waypoints", &PrintOptionsDef::Waypoints},
    {5256, "Routes", &PrintOptionsDef::Routes},
    {5257, "Boundaries", &PrintOptionsDef::Boundaries},
    {5258, "Dividers", &PrintOptionsDef::Dividers},
    {5259, "EBLR's", &PrintOptionsDef::BearingLines},
    {5260, "Vessel", &PrintOptionsDef::Vessel},
    {5261, "Vessel Track", &PrintOptionsDef::VesselTrack},
    {5267, "Vessel Range Rings", &PrintOptionsDef::VesselRangeRings},
    {5262, "Anchor Alarms", &PrintOptionsDef::AnchorAlarms},
    {5263, "Man Overboard", &PrintOptionsDef::ManOverboard},
    {5264, "AIS Target", &PrintOptionsDef::AisTargets},
    {5269, "Tidal Streams", &PrintOptionsDef::TidalStreams},
}};

// The position in this list is the value stored as LabelMode, so reordering it would change the
// meaning of existing records.
constexpr const char* kLabelModes[] = {"Defaults", "All Labels", "No Labels"};

}  // namespace

CChartPrintOptionsDlg::CChartPrintOptionsDlg(QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), labels_(new QLabel(QStringLiteral("Labels"), this)),
      labelMode_(new QComboBox(this)), ok_(new CColourButton(QStringLiteral("OK"), this)),
      cancel_(new CColourButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Chart Print Options"));
    labels_->setObjectName(QStringLiteral("5253"));
    labelMode_->setObjectName(QStringLiteral("5254"));
    for (const char* mode : kLabelModes) labelMode_->addItem(QString::fromLatin1(mode));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(labels_);
    top->addWidget(labelMode_, 1);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        flags_[i] = new QCheckBox(QString::fromLatin1(kFlagControls[i].caption), this);
        flags_[i]->setObjectName(QString::number(kFlagControls[i].id));
        // Fills columns of six from top to bottom: entry 7 goes to row 1, column 1.
        grid->addWidget(flags_[i], static_cast<int>(i % 6), static_cast<int>(i / 6));
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // Buttons in a QDialog are auto-default, so OK would take Enter while it has the focus;
    // switching that off leaves Enter to Cancel.
    ok_->setAutoDefault(false);
    cancel_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CChartPrintOptionsDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Keeps the pointer, so the record must live until the dialog is done. With null the controls stay
// as they are and OK stores nothing.
void CChartPrintOptionsDlg::SetOptions(PrintOptionsDef* options)
{
    options_ = options;
    if (!options_) return;
    // A label mode outside the three items leaves none selected.
    const int mode = options_->LabelMode;
    // With three items, 0 to 2 are selected as they are, while 3 or -2 gives -1.
    labelMode_->setCurrentIndex(mode >= 0 && mode < labelMode_->count() ? mode : -1);
    for (std::size_t i = 0; i < flags_.size(); ++i) flags_[i]->setChecked(options_->*kFlagControls[i].member);
}

void CChartPrintOptionsDlg::accept()
{
    // Stored before the base class closes the dialog, so the record is complete when exec returns.
    if (options_) {
        options_->LabelMode = labelMode_->currentIndex();  // -1 when none is selected
        for (std::size_t i = 0; i < flags_.size(); ++i) options_->*kFlagControls[i].member = flags_[i]->isChecked();
    }
    QDialog::accept();
}

bool DoChartPrintOptions(PrintOptionsDef& options)
{
    CChartPrintOptionsDlg dialog(nullptr);
    dialog.SetOptions(&options);
    return dialog.exec() == QDialog::Accepted;
}
