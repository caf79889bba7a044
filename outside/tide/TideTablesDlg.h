#pragma once
// The Tide library's tide tables of the current port: one month's high and low waters day by
// day, the month chosen in the window. Opened modal.

#include <QDialog>

class CNP159;
class CStandardPortList;
class QComboBox;
class QTableWidget;

class CTideTablesPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    CTideTablesPrintPreviewDlg(CNP159* tides, CStandardPortList* standardPorts, QWidget* parent = nullptr);
    // Shows month 1 to 12 of the prediction year (the combo box calls it too).
    void ShowMonth(int month);
    const QTableWidget* Table() const { return table_; }

private:
    CNP159* tides_;
    CStandardPortList* standardPorts_;
    QComboBox* month_;
    QTableWidget* table_;
};
