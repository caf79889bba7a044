#pragma once
// The header of the report list: every title drawn centred (several lines allowed) in the
// header's own text colour on its own background colour, both set by the list's colour scheme.

#include <QHeaderView>
#include <cstdint>

class CMyHeaderCtrl : public QHeaderView {
public:
    explicit CMyHeaderCtrl(QWidget* parent = nullptr);

    // Windows colour values (0x00BBGGRR).
    std::uint32_t backgroundColour = 0xCC7B00;
    std::uint32_t textColour = 0;

    void SetColours(std::uint32_t background, std::uint32_t text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
