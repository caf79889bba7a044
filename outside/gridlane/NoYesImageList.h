#pragma once
// The two pictures of a yes/no column of a list control: image 0 means no (a cross), image 1
// yes (a tick).

#include <QIcon>

class CNoYesImageList {
public:
    CNoYesImageList();
    int GetImageCount() const { return 2; }
    // 0 no, 1 yes; a null icon for any other index.
    QIcon GetIcon(int index) const;

private:
    QIcon no_;
    QIcon yes_;
};
