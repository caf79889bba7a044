/*
 * Edits how shape files are drawn, in two levels. The list dialog loads the saved display settings
 * into its own copy and opens the single-file dialog on a row. An accepted result goes back into
 * that copy, not to disk. Save() then writes the file list first and the display settings after
 * it, so settings edited before a Cancel are simply dropped.
 */
#include "outside/overlays/ShapeDisplayDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "controls/ColourPickerComboBox.h"
#include "foundation/FileList.h"
#include "overlays/Shape.h"
#include "platform/qt/Text1252.h"

// result_ starts as a full copy of `def`, so the path, which has no control here, passes through
// to Result().
CShapeDisplayDlg::CShapeDisplayDlg(const ShapeDisplayDef& def, QWidget* parent) : CColourDialogEx(parent), result_(def)
{
    setWindowTitle(QStringLiteral("Shape File Display"));
    auto* form = new QFormLayout(this);
    visible_ = new QCheckBox(QStringLiteral("Show on the chart"), this);
    visible_->setChecked(def.visible);
    form->addRow(visible_);
    colour_ = new CColourPickerComboBoxEx(this);
    colour_->SelectColour(def.colour);
    form->addRow(QStringLiteral("Colour"), colour_);
    width_ = new QSpinBox(this);
    // The range comes before the value because a spin box clamps to its current range, which by
    // default ends at 99.
    width_->setRange(1, kMaxShapeLineWidth);
    width_->setValue(def.width);
    form->addRow(QStringLiteral("Line width"), width_);
    filled_ = new QCheckBox(QStringLiteral("Fill areas"), this);
    filled_->setChecked(def.filled);
    form->addRow(filled_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // Connected after SelectColour() above, so filling in the initial colour does not count as the
    // user picking one.
    connect(colour_, &QComboBox::currentIndexChanged, this, [this] { colourChosen_ = true; });
    // QDialog::accept is virtual, so this still reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CShapeDisplayDlg::accept()
{
    result_.visible = visible_->isChecked();
    // Without a pick the given colour stays, since the box may be unable to show it exactly.
    if (colourChosen_)
        result_.colour = colour_->GetSelectedColour();
    result_.width = width_->value();
    result_.filled = filled_->isChecked();
    CColourDialogEx::accept();
}

CShapeFileListDlg::CShapeFileListDlg(const CShapeFileList& list, QWidget* parent)
    : COverlayFileListDlg(list.files, QStringLiteral("Shape Files"), parent), display_(ReadShapeDisplaySettings())
{
    QPushButton* display = AddButton(QStringLiteral("Display"));
    // The row is read at the click, not when connecting. With no current row it is -1, which
    // EditDisplay ignores.
    connect(display, &QPushButton::clicked, this, [this] { EditDisplay(List()->currentRow()); });
    connect(List(), &QListWidget::itemDoubleClicked, this, [this] { EditDisplay(List()->currentRow()); });
}

ShapeDisplayDef CShapeFileListDlg::DisplayOf(int row) const
{
    // Defaults with an empty path, which SetDisplay refuses, so a bad row cannot add an entry.
    if (row < 0 || row >= static_cast<int>(Entries().size()))
        return {};
    return ShapeDisplayFor(display_, Entries()[static_cast<std::size_t>(row)]);
}

void CShapeFileListDlg::SetDisplay(const ShapeDisplayDef& def)
{
    if (!def.path.empty())
        SetShapeDisplay(display_, def);
}

void CShapeFileListDlg::EditDisplay(int row)
{
    if (row < 0 || row >= static_cast<int>(Entries().size()))
        return;
    CShapeDisplayDlg dialog(DisplayOf(row), this);
    if (dialog.exec() == QDialog::Accepted)
        SetDisplay(dialog.Result());
}

bool CShapeFileListDlg::Save() const
{
    if (!SaveFileListEntries("Shape Files", Entries()))
        return false;
    // Only the files still listed keep settings.
    std::vector<ShapeDisplayDef> kept;
    // Files without settings of their own get an entry too, looked up by path, so one is written
    // per listed file.
    for (const std::string& entry : Entries())
        kept.push_back(ShapeDisplayFor(display_, entry));
    // False here means the file list has already been saved and only the settings failed.
    return SaveShapeDisplaySettings(kept);
}
