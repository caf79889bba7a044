#pragma once
// Pictures the program's resources name by number (bitmaps, symbol strips, icons). They are Qt
// resources under ":/bitmaps/" and ":/icons/" named by the number, as a BMP or PNG file.
#include <QIcon>
#include <QImage>

// The picture of a bitmap resource number; a null image when there is none.
QImage LoadBitmapResourceImage(int resourceId);
// The icon of an icon resource number; a null icon when there is none.
QIcon LoadIconResource(int resourceId);
