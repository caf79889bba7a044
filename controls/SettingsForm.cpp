/*
 * Builds a dialog out of field rows and delays writing their values until OK. Each editing method
 * fills a widget from the caller's value and pushes onto apply_ a closure that copies the widget's
 * value back; accept runs the closures in the order the fields were added, and reject runs none.
 * What the closures point to must therefore live until the form ends. Separately, feeds_ names the
 * received lines the form wants, and the optional raw data box displays them.
 */
#include "controls/SettingsForm.h"

#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

CSettingsForm::CSettingsForm(const QString& title, QWidget* parent, int templateId)
    : CColourDialogEx(parent, templateId), form_(new QFormLayout)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // The field layout goes in before the buttons, so rows added later still appear above them.
    layout->addLayout(form_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The call is virtual, so OK reaches CSettingsForm::accept and its closures.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CSettingsForm::AddCheck(const QString& label, bool* value)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(label);
    box->setChecked(*value);
    form_->addRow(label, box);
    apply_.push_back([box, value] { *value = box->isChecked(); });
}

// Values pass through int, so the bounds and the current value must fit one. The spin box clamps:
// with a range of 0 to 100, a stored 150 shows as 100, and OK writes 100 even if the user touched
// nothing.
void CSettingsForm::AddNumber(const QString& label, std::int64_t minimum, std::int64_t maximum,
                              std::function<std::int64_t()> get, std::function<void(std::int64_t)> set)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(label);
    spin->setRange(static_cast<int>(minimum), static_cast<int>(maximum));
    spin->setValue(static_cast<int>(get()));
    form_->addRow(label, spin);
    apply_.push_back([spin, set = std::move(set)] { set(spin->value()); });
}

void CSettingsForm::AddDecimal(const QString& label, double minimum, double maximum, int decimals, double* value)
{
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(label);
    // The decimals come before the value because setValue rounds to the current setting, 2 by
    // default: 1.234 with three decimals would otherwise become 1.23. OK writes the rounded value
    // back.
    spin->setDecimals(decimals);
    spin->setRange(minimum, maximum);
    spin->setValue(*value);
    form_->addRow(label, spin);
    apply_.push_back([spin, value] { *value = spin->value(); });
}

void CSettingsForm::AddText(const QString& label, std::string* value)
{
    auto* edit = new QLineEdit(platform::qt::FromWindows1252(*value), this);
    edit->setObjectName(label);
    form_->addRow(label, edit);
    apply_.push_back([edit, value] { *value = platform::qt::ToWindows1252(edit->text()); });
}

void CSettingsForm::AddChoice(const QString& label, const std::vector<std::string>& items, std::function<int()> get,
                              std::function<void(int)> set)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(label);
    for (const std::string& item : items) combo->addItem(platform::qt::FromWindows1252(item));
    // Adding the first item selects it, so the index is set afterwards; -1 clears the selection
    // again.
    combo->setCurrentIndex(get());
    form_->addRow(label, combo);
    apply_.push_back([combo, set = std::move(set)] {
        // With nothing selected the setter is not called, so the caller's value stays.
        if (combo->currentIndex() >= 0) set(combo->currentIndex());
    });
}

void CSettingsForm::AddLine(const QString& label, const QString& text)
{
    auto* line = new QLabel(text, this);
    line->setObjectName(label);
    form_->addRow(label, line);
}

// The form becomes the widget's parent and so deletes it. The apply function must not be empty, as
// accept calls it without testing it.
void CSettingsForm::AddWidget(const QString& label, QWidget* widget, std::function<void()> apply)
{
    widget->setParent(this);
    form_->addRow(label, widget);
    apply_.push_back(std::move(apply));
}

// Entry 0 is "None" and entry i + 1 is ports[i]: with ports 1, 3 and 7, a stored 3 selects entry
// 2, and picking entry 3 stores 7. Both closures copy the list, so the caller's vector may go
// away.
void CSettingsForm::AddPortChoice(const QString& label, const std::vector<std::uint32_t>& ports, std::uint16_t* port)
{
    AddChoice(
        label, PortChoiceTexts(ports),
        [ports, port] {
            if (*port == 0) return 0;
            for (std::size_t i = 0; i < ports.size(); ++i)
                if (ports[i] == *port) return static_cast<int>(i) + 1;
            return -1;
        },
        [ports, port](int index) { *port = index == 0 ? 0 : static_cast<std::uint16_t>(ports[index - 1]); });
}

namespace {

// One hook serves all forms; it is made on first use, and setting another replaces it.
std::function<void(CSettingsForm*)>& ShownHook()
{
    static std::function<void(CSettingsForm*)> hook;
    return hook;
}

}  // namespace

void CSettingsForm::SetShownHook(std::function<void(CSettingsForm*)> hook)
{
    ShownHook() = std::move(hook);
}

void CSettingsForm::showEvent(QShowEvent* event)
{
    CColourDialogEx::showEvent(event);
    if (ShownHook()) ShownHook()(this);
}

void CSettingsForm::ShowRawData(std::vector<std::string> feeds)
{
    feeds_ = std::move(feeds);
    // A second call changes only the feed names and keeps the box with its lines.
    if (rawData_) return;
    rawData_ = new QPlainTextEdit(this);
    rawData_->setObjectName(QStringLiteral("RawData"));
    rawData_->setReadOnly(true);
    // Past this count the box drops its oldest lines.
    rawData_->setMaximumBlockCount(kRawDataLines);
    form_->addRow(QStringLiteral("Received"), rawData_);
}

void CSettingsForm::AddRawData(int port, const std::string& text)
{
    if (!rawData_) return;
    const QString line = QString::fromLatin1(text);
    // The line is put in last, so a "%1" within received text is not replaced by the port.
    rawData_->appendPlainText(port == 0 ? line : QStringLiteral("%1: %2").arg(port).arg(line));
}

void CSettingsForm::accept()
{
    // The values are written before the dialog closes, so they are in place when the caller learns
    // of the OK.
    for (const auto& apply : apply_) apply();
    CColourDialogEx::accept();
}

std::vector<std::string> PortChoiceTexts(const std::vector<std::uint32_t>& ports)
{
    // The order must match the index arithmetic in AddPortChoice, with "None" first.
    std::vector<std::string> texts{"None"};
    for (std::uint32_t port : ports) texts.push_back(std::to_string(port));
    return texts;
}

// Also true for names given through FollowFeeds, which fills the same list without making a box.
bool CSettingsForm::ShowsFeed(std::string_view feed) const
{
    for (const std::string& f : feeds_)
        if (f == feed) return true;
    return false;
}

void CSettingsForm::SetLineText(const QString& label, const QString& text)
{
    // Only the text label carries the object name; the caption label that the layout makes for the
    // row has none, so it is not overwritten.
    if (auto* line = findChild<QLabel*>(label, Qt::FindDirectChildrenOnly)) line->setText(text);
}
