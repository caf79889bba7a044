#pragma once
// The dialog behind DoListSelect: a list of names, one or many chosen, OK and Cancel.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class CListSelectDlg : public QDialog {
public:
    CListSelectDlg(const std::string& title, const std::vector<std::string>& names, bool single,
                   QWidget* parent = nullptr);
    // The chosen rows in list order.
    std::vector<int> Chosen() const;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};
