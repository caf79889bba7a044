#pragma once
// A font that is resized for each drawing: the chart view scales its labels with the zoom and
// the printer's resolution.
#include <QFont>
#include <optional>

class QPainter;

class CMyFont {
public:
    CMyFont() = default;
    // The font as created; a CMyFont without one does nothing when resized.
    explicit CMyFont(const QFont& font) : font_(font), created_(true) {}

    void Create(const QFont& font)
    {
        font_ = font;
        created_ = true;
    }
    bool IsCreated() const { return created_; }
    const QFont& Font() const { return font_; }

    // Resizes the font and sets it on the painter; returns the painter's previous font, or
    // nothing when there is no font yet. Width 0: the height is in tenths of a point and the
    // width follows the face. Otherwise the height and the average character width are in
    // pixels, and the font changes only when either differs from its present size.
    std::optional<QFont> Resize(QPainter& painter, int height, int width);

private:
    QFont font_;
    bool created_ = false;
    int width_ = 0;  // the average character width last asked for, 0 for the face's own
};
