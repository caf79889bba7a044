/*
 * Edits the settings of a CArpa through a column of check boxes and two spin boxes. One table ties
 * each settings key to its bool and its box, and construction, lookup and applying all walk that
 * table. The controls are filled once, in the constructor; the settings stay untouched until OK
 * runs accept, which applies and saves them, while Cancel just closes. The table points into the
 * list's settings, so the list must outlive the dialog.
 */
#include "instruments/qt/ArpaPropertiesDlg.h"

#include "controls/AskedSaves.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

CArpaPropertiesDlg::CArpaPropertiesDlg(CArpa& arpa, QWidget* parent) : CColourDialogEx(parent), arpa_(arpa)
{
    setWindowTitle(QStringLiteral("ARPA Properties"));
    ArpaSettingsDef& s = arpa_.settings;
    // Row order is the order on the form. The boxes start null and are filled in by the loop
    // below.
    flags_ = {{"Enable Zadov", &s.enableZadov, nullptr},
              {"Compute Checksums", &s.computeChecksums, nullptr},
              {"Use OSD", &s.useOsd, nullptr},
              {"Label Targets", &s.labelTargets, nullptr},
              {"Label Name", &s.labelName, nullptr},
              {"Label Range and Bearing", &s.labelRangeBearing, nullptr},
              {"Label Position", &s.labelPosition, nullptr},
              {"Label CPA", &s.labelCpa, nullptr},
              {"Label Course", &s.labelCourse, nullptr},
              {"Filter Data", &s.filterData, nullptr},
              {"Enable Trail", &s.trail.enable, nullptr},
              {"Show Trail", &s.trail.show, nullptr}};
    auto* form = new QFormLayout;
    // Taken by reference so that the new box is stored in the table; with a copy, Check and Apply
    // would find null.
    for (Flag& f : flags_) {
        f.box = new QCheckBox(QString::fromLatin1(f.key), this);
        f.box->setChecked(*f.value);
        form->addRow(f.box);
    }
    timeout_ = new QSpinBox(this);
    // The range goes in before the value, because a spin box clamps to its current range: with the
    // default maximum of 99, a timeout of 300 would become 99.
    timeout_->setRange(1, 3600);
    timeout_->setValue(s.targetTimeout);
    rangeFilter_ = new QSpinBox(this);
    rangeFilter_->setRange(0, 100);  // nautical miles; 0 filters nothing
    rangeFilter_->setValue(s.rangeFilter);
    form->addRow(QStringLiteral("Target Timeout"), timeout_);
    form->addRow(QStringLiteral("Range Filter"), rangeFilter_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CArpaPropertiesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CArpaPropertiesDlg::reject);
}

QCheckBox* CArpaPropertiesDlg::Check(const char* key) const
{
    // Compares the text, not the pointers, so a caller's own literal matches; case and spaces
    // count.
    for (const Flag& f : flags_)
        if (std::strcmp(f.key, key) == 0)
            return f.box;
    return nullptr;
}

bool CArpaPropertiesDlg::Apply()
{
    // The const covers the table row, not the bool it points to, so writing through the pointer is
    // allowed.
    for (const Flag& f : flags_)
        *f.value = f.box->isChecked();
    arpa_.settings.targetTimeout = timeout_->value();
    arpa_.settings.rangeFilter = rangeFilter_->value();
    return arpa_.SaveSettings();
}

void CArpaPropertiesDlg::accept()
{
    // The OK asked for the save: a failure is said by the file and reason, and the settings
    // last for this run.
    SaveAskedFor("ARPA settings", [this] { return Apply(); }, this);
    // Runs whatever came of the save, so the dialog closes as accepted even after a failure.
    CColourDialogEx::accept();
}

bool EditArpaProperties(CArpa& arpa, QWidget* parent)
{
    CArpaPropertiesDlg dialog(arpa, parent);
    // True means OK was pressed, even if no control was altered.
    return dialog.exec() == QDialog::Accepted;
}
