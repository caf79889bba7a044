/*
 * Sets up the distance edit, converts between metres and the miles it shows, and fixes where list
 * columns go. A field made by NauticalMileField counts as untouched until it is edited, and
 * StoreTypedMetres relies on that to leave the caller's metres alone.
 */
#include "libs/tessaly/qt/LibraryEditControls.h"

#include <algorithm>

#include "libs/tessaly/Route.h"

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

CEditNM* NauticalMileField(QWidget* parent, const char* id, double metres)
{
    auto* field = new CEditNM(parent);
    field->setObjectName(QString::fromLatin1(id));
    field->SetValue(metres / kMetresPerNauticalMile);
    // Cleared after the fill, so that showing a value is not taken for typing.
    field->modified = false;
    return field;
}

bool StoreTypedMetres(CEditNM& field, double& metres)
{
    if (!field.modified)
        return false;
    const double miles = field.GetValue();
    // The negated comparison also refuses NaN, which a plain "less than zero" would let through;
    // metres then keeps its old value.
    if (miles == CEditNM::kNoValue || !(miles >= 0.0))
        return false;
    metres = miles * kMetresPerNauticalMile;
    return true;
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
