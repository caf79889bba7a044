#pragma once
// The image lists of the waypoint symbols that list controls show: image i is the picture of
// symbol i, for the 32 symbols of the set and no more, so an owner may append images of its
// own at 32 and after.

#include <QIcon>
#include <vector>

class CSymbolImageList {
public:
    int GetImageCount() const { return static_cast<int>(icons_.size()); }
    // A null icon outside the list.
    QIcon GetIcon(int index) const;
    // Appends an owner's image; returns its index.
    int Add(const QIcon& icon);

protected:
    explicit CSymbolImageList(int kind);

private:
    std::vector<QIcon> icons_;
};

// Symbols drawn as waypoints.
class CWaypointsImageList : public CSymbolImageList {
public:
    CWaypointsImageList();
};

// Symbols drawn as route points.
class CRouteWaypointsImageList : public CSymbolImageList {
public:
    CRouteWaypointsImageList();
};
