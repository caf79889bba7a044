#pragma once
// The drawing resources all tide-port markers share: the icon strip (bitmap 431: a standard
// and a secondary port icon of 16 x 16 side by side, images above their masks), bitmap 371,
// a one-pixel red pen in the display mode's colour, and 8-point Tahoma (the platform's sans
// where Tahoma is not installed). They exist while at least one CTidePort does.

#include <optional>

#include <QFont>
#include <QImage>
#include <QPen>

#include "tides/TidePort.h"

inline constexpr int kTidePortIconStripResource = 431;
inline constexpr int kTidePortBitmapResource = 371;
inline constexpr int kTidePortIconSize = 16;

class CTidePortResources final : public ITidePortResources {
public:
    void LoadBitmaps() override;
    void ReleaseBitmaps() override;
    void CreatePenAndFont() override;
    void DeletePenAndFont() override;

    // Null images and empty pen or font while no marker exists.
    const QImage& IconStrip() const { return iconStrip_; }
    const QImage& Bitmap() const { return bitmap_; }
    const std::optional<QPen>& Pen() const { return pen_; }
    const std::optional<QFont>& Font() const { return font_; }

private:
    QImage iconStrip_;
    QImage bitmap_;
    std::optional<QPen> pen_;
    std::optional<QFont> font_;
};

// The program's shared set, installed into CTidePort on first use.
CTidePortResources& TidePortResources();

// The icon strip the program draws with when its bitmap resource is not there: a dark blue
// disc for a standard port and a hollow blue ring for a secondary one, each with its mask.
QImage DrawnTidePortIconStrip();
