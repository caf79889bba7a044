#pragma once
// The phone list of the SMS set-up: one row a number (active, name, number), edited in place,
// with buttons to add a number and to remove the chosen ones.
#include <QWidget>

#include <vector>

#include "instruments/Sms.h"

class QPushButton;
class QTableWidget;

class CPhoneListEditor : public QWidget {
    Q_OBJECT
public:
    enum Column { kActive = 0, kName = 1, kNumber = 2 };

    explicit CPhoneListEditor(const std::vector<MobilePhoneDef>& phones, QWidget* parent = nullptr);

    // The rows as they stand; rows with neither a name nor a number are left out.
    std::vector<MobilePhoneDef> Phones() const;

    // A new active row at the end, its name cell ready for typing; the row's index.
    int AddPhone();
    // Removes the rows with a chosen cell; the number of rows removed.
    int RemoveChosen();

    QTableWidget* Table() const { return table_; }

private:
    void AddRow(const MobilePhoneDef& phone);

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* remove_;
};
