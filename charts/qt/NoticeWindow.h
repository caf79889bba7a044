#pragma once
// The program's notice window: one notice of a chart with its number, year, heading, subject,
// source and text, the caption naming the position picked on the chart. Modeless; closing it
// only hides it, and Show may be called any number of times.

#include "controls/ColourDialogEx.h"

#include <map>

class CNTM;
class QLabel;
class QPlainTextEdit;

class CNoticeWindow : public CColourDialogEx {
    Q_OBJECT
public:
    // The fields, also the object names of their labels.
    enum Field : int { kNumber, kYear, kTitle1, kTitle2, kPlace, kSubject, kSource, kText };

    explicit CNoticeWindow(QWidget* parent = nullptr);

    // Shows the notice; the caption names its position `position` when it has one.
    void Show(const CNTM& notice, int position);
    QString FieldText(Field field) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::map<int, QLabel*> fields_;
    QPlainTextEdit* text_;
};
