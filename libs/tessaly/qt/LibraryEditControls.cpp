#include "libs/tessaly/qt/LibraryEditControls.h"

#include <algorithm>

namespace tessaly {

CEditNM::CEditNM(QWidget* parent) : CEditDouble(parent)
{
    textWidth = 7;
    decimals = 3;
    pointPosition = 3;
    plusSign = false;
    allowNegative = false;
    unitText = "NM.";
    kindCode = kKindNauticalMiles;
    SetValue(kNoValue);
}

CMyListCtrl::CMyListCtrl(QWidget* parent) : ::CMyListCtrl(parent) {}

int CMyListCtrl::AddColumn(const std::string& title, int format, int width)
{
    return ::CMyListCtrl::AddColumn(title, format, width, GetColumnCount());
}

void CMyListCtrl::AddReadOnlyColumn(int column)
{
    if (std::find(readOnlyColumns.begin(), readOnlyColumns.end(), column) == readOnlyColumns.end())
        readOnlyColumns.push_back(column);
}

}  // namespace tessaly
