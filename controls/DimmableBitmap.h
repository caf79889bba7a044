#pragma once
// Indexed bitmaps (tool and status pictures) that are redrawn in every display mode: the day
// colours are kept as loaded and the working colour table is written from them for the mode,
// so switching modes never compounds.
#include <QImage>
#include <QList>

struct DimmableBitmap {
    QImage image;            // 1-bit or indexed 8-bit, its colour table the working one
    QList<QRgb> dayColours;  // the colour table as loaded; never changes
    int coloursInUse = 0;    // entries in use (trailing black entries left out)
};

// Loads a bitmap resource (by number) into the record; see LoadDimmableBitmap.
bool LoadBitmapResource(DimmableBitmap& bitmap, int resourceId);

// Takes an image into the record. Only pictures with a colour table of 1, 4 or 8 bits per
// pixel are accepted (a 4-bit picture has 16 entries, 1- and 8-bit ones up to 256); the count
// of entries in use leaves trailing black entries out. False for any other picture, which stays
// in the record all the same.
bool LoadDimmableBitmap(DimmableBitmap& bitmap, const QImage& image);

// Writes the colour table for the current display mode into the image: the day colours by day,
// scaled by the mode's factor at dusk and night, for the entries in use only. 1 on success,
// -1 when the record holds no colour table.
int DimBitmapForDisplayMode(DimmableBitmap& bitmap);
