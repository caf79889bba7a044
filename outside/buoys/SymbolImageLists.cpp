/*
 * Draws the whole symbol set once, in number order, when a list is built, so that a list position
 * doubles as a symbol number.
 */
#include "outside/buoys/SymbolImageLists.h"

#include "outside/buoys/Buoys.h"

CSymbolImageList::CSymbolImageList(int kind)
{
    icons_.reserve(CBuoys::kSymbolCount);
    for (int symbol = 0; symbol < CBuoys::kSymbolCount; ++symbol)
        icons_.emplace_back(GetBuoys().SymbolImage(symbol, kind));
}

QIcon CSymbolImageList::GetIcon(int index) const
{
    // Checked while still signed: -1 cast to std::size_t would become a huge index.
    if (index < 0 || index >= GetImageCount())
        return {};
    return icons_[static_cast<std::size_t>(index)];
}

int CSymbolImageList::Add(const QIcon& icon)
{
    icons_.push_back(icon);
    return GetImageCount() - 1;
}

CWaypointsImageList::CWaypointsImageList() : CSymbolImageList(BUOYS_WAYPOINT) {}

CRouteWaypointsImageList::CRouteWaypointsImageList() : CSymbolImageList(BUOYS_ROUTE_POINT) {}
