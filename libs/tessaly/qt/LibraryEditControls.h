#pragma once
// The library's edit and list controls, where they differ from the program's: an edit for
// distances in nautical miles, and a list whose columns always go after the last one and
// which can mark columns read-only.

#include <string>

#include "controls/EditNumber.h"
#include "controls/ListCtrl.h"

namespace tessaly {

// A distance in nautical miles: 7 characters, 3 decimals, never negative, shown with "NM.".
// The owner converts between metres and the miles shown with `scale` (1/1852).
class CEditNM : public CEditDouble {
public:
    explicit CEditNM(QWidget* parent = nullptr);

    static constexpr int kKindNauticalMiles = 24;
    double scale = 1.0 / 1852.0;
};

// A distance field named `id` (the control's number) showing `metres` in nautical miles.
CEditNM* NauticalMileField(QWidget* parent, const char* id, double metres);
// Stores the field's distance into `metres` only when the user changed the field, and tells
// whether it did: a distance shown but not touched keeps its metres instead of coming back
// rounded to the 0.001 NM shown.
bool StoreTypedMetres(CEditNM& field, double& metres);

class CMyListCtrl : public ::CMyListCtrl {
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);
    // Adds a column after the last one; its sub-item is the number of columns before it.
    int AddColumn(const std::string& title, int format = 0, int width = -1);
    // A column that never opens an in-place editor; adding one twice keeps one entry.
    void AddReadOnlyColumn(int column);
};

}  // namespace tessaly
