#pragma once
// The print and CSV buttons of a report list: given a list, they print it (after the print
// dialog) or export it (after the save dialog). An empty list is refused with "No Data in
// Table".

#include <QPushButton>
#include <functional>
#include <string>

class CMyListCtrl;
class QPrinter;

class CCsvListCtrlBtn : public QPushButton {
public:
    explicit CCsvListCtrlBtn(QWidget* parent = nullptr);
    void SetListCtrl(CMyListCtrl* list) { list_ = list; }
    // Asks for the file (the save dialog unless replaced); empty: cancelled.
    std::function<std::string()> askPath;
    // Exports the list; true when a file was written.
    bool Export();

private:
    CMyListCtrl* list_ = nullptr;
};

class CPrintListCtrlBtn : public QPushButton {
public:
    explicit CPrintListCtrlBtn(QWidget* parent = nullptr);
    void SetListCtrl(CMyListCtrl* list) { list_ = list; }
    // Runs the print dialog on the printer (unless replaced); false: cancelled.
    std::function<bool(QPrinter&)> askPrinter;
    std::string documentName = "List";
    std::vector<std::string> titles;
    // Prints the list; true when it was printed.
    bool PrintList();

private:
    CMyListCtrl* list_ = nullptr;
};
