#pragma once
// Small icons of the wreck search table: the record's kind, its country, its state and how
// dangerous a wreck is. No bitmaps are shipped: every icon is drawn, country icons as the
// two-letter code on a plate, made the first time a code is asked for.

#include <map>
#include <string>

#include "controls/ListCtrl.h"
#include "overlays/Wrecks.h"

class CWrecksImageList {
public:
    static constexpr int kWreck = 0;
    static constexpr int kObstruction = 1;
    static constexpr int kFirstStatus = 2;    // states 1 to 9
    static constexpr int kFirstCaution = 11;  // wreck categories 1 to 5
    static constexpr int kFirstCountry = 16;

    explicit CWrecksImageList(int size = 16);

    // Image indices; -1 when the record has nothing to show (no or an unknown value).
    int GetCountryCode(WreckDataDef data);
    static int GetStatus(WreckDataDef data);
    static int GetCaution(WreckDataDef data);

    // The icons by index, for CMyListCtrl::SetImageList (the list grows with new countries;
    // the object stays the same).
    const ListImageList& Images() const { return images_; }

private:
    int size_;
    ListImageList images_;
    std::map<std::string, int> countries_;
};
