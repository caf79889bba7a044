#pragma once
// For tests that answer a dialog as a user does: the fields a user can change (check boxes,
// number fields, lists, texts), each read by its kind and name, or each changed once.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <map>
#include <string>
#include <vector>

namespace dialog_test {

// The fields of a dialog the user can change, by kind and name (a check box without a name by
// its caption), with the value each shows.
using Fields = std::map<std::string, std::string>;

inline std::vector<QWidget*> ChangeableFields(QDialog& dialog)
{
    std::vector<QWidget*> fields;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isEnabled()) continue;
        const QWidget* parent = w->parentWidget();
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            fields.push_back(w);
        else if (auto* edit = qobject_cast<QLineEdit*>(w);
                 edit && !edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(parent) &&
                 !qobject_cast<const QComboBox*>(parent))
            fields.push_back(w);
    }
    return fields;
}

inline std::string NameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (auto* box = qobject_cast<const QCheckBox*>(w); box && name.isEmpty()) name = box->text();
    return std::string(w->metaObject()->className()) + " " + name.toStdString();
}

inline std::string ValueOf(const QWidget* w)
{
    if (auto* box = qobject_cast<const QCheckBox*>(w)) return box->isChecked() ? "ticked" : "unticked";
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text().toStdString();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().toStdString();
    return {};
}

inline Fields FieldsOf(QDialog& dialog)
{
    Fields fields;
    for (QWidget* w : ChangeableFields(dialog)) fields[NameOf(w)] = ValueOf(w);
    return fields;
}

// Changes every field as a user would: a box ticked or unticked, a number a step up (down at
// its top), the next choice of a list, a letter added to a text.
inline void ChangeEveryField(QDialog& dialog)
{
    for (QWidget* w : ChangeableFields(dialog)) {
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->toggle();
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
            const double step = real->singleStep();
            real->setValue(real->value() + step <= real->maximum() ? real->value() + step : real->value() - step);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->count() > 1) combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(edit->text() + QStringLiteral("X"));
        }
    }
}

// The fields one a line, "name = value", for a failure's message.
inline std::string Listed(const Fields& fields)
{
    std::string text;
    for (const auto& [name, value] : fields) text += name + " = " + value + "\n";
    return text;
}

}  // namespace dialog_test
