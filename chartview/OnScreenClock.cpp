/*
 * Places and paints a two-line clock over a chart window and keeps its settings. PlaceBox turns
 * the origin, the client area and the size of the date text into a box. CoveredRect and Draw both
 * start from that box, one to say what needs repainting and the other to paint it, so a change of
 * margin or frame in one has to be made in the other. Update paints nothing itself: it asks for a
 * repaint, and the window's paint is to call DrawNow.
 */
#include "chartview/OnScreenClock.h"

#include "foundation/ConfigFile.h"
#include "foundation/DateTimeText.h"
#include "platform/qt/Text1252.h"
#include "foundation/SettingsSaves.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

const QColor kBackground(0, 0, 255);
const QColor kText(255, 255, 255);

// RECT has its right and bottom outside, a QRect made from two points has them inside, hence the -
// 1: {5, 5, 115, 60} becomes 110 wide and 55 high.
QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The bump frame of the box: a raised outer line and a sunken inner line.
void DrawBumpEdge(QPainter& painter, const QRect& r)
{
    const QColor light(255, 255, 255), shadow(128, 128, 128);
    auto frame = [&painter](const QRect& f, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(f.topLeft(), f.topRight());
        painter.drawLine(f.topLeft(), f.bottomLeft());
        // Drawn second, so the two corners shared with the first pair take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(f.bottomLeft(), f.bottomRight());
        painter.drawLine(f.topRight(), f.bottomRight());
    };
    frame(r, light, shadow);
    frame(r.adjusted(1, 1, -1, -1), shadow, light);
}

}  // namespace

COnScreenClock::COnScreenClock() : font_(QStringLiteral("Tahoma"))
{
    font_.setPixelSize(20);
    font_.setBold(true);
    font_.setStyleHint(QFont::SansSerif);
    Read();
}

bool COnScreenClock::Read()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        m_show = true;
        m_origin = 1;
        return false;
    }
    // The reads give no names, so they must keep the order in which Save writes: Show, then
    // Origin.
    m_show = file.ReadBool(false);
    m_origin = file.ReadShort(0);
    return true;
}

bool COnScreenClock::Save() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName)) return false;
    file.WriteBool("Show", m_show);
    file.WriteInt("Origin", m_origin);
    return file.Close();
}

void COnScreenClock::SetOrigin(int origin)
{
    m_origin = origin;
    if (window_) window_->update();
    SayIfSettingsNotSaved("on-screen clock settings", [&] { return Save(); });
}

RECT COnScreenClock::PlaceBox(int origin, const RECT& client, int w, int h)
{
    const int cx = (client.left + client.right) / 2, cy = (client.top + client.bottom) / 2, hw = w / 2;
    const int R = client.right, B = client.bottom;
    RECT box{};
    // Columns.
    switch (origin) {
    case 1: case 4: case 7: box.left = 5; box.right = w + 15; break;
    case 2: case 5: case 8: box.left = cx - hw - 5; box.right = box.left + w + 10; break;
    case 3: case 6: box.left = R - w - 10; box.right = R - 5; break;
    case 9: box.left = R - w - 20; box.right = R - 10; break;
    // Returning here keeps 0 and negative origins out of the first row below, whose test is just
    // origin <= 3.
    default: return RECT{};
    }
    // Rows.
    if (origin <= 3) {
        // h is the height of one line and the box holds two. With h = 20 and a client 600 high the
        // three rows are 5 to 60, 273 to 327 and 540 to 595.
        box.top = 5;
        box.bottom = 2 * h + 20;
    } else if (origin <= 6) {
        box.top = cy - h - 7;
        box.bottom = box.top + 2 * h + 14;
    } else {
        box.top = B - 2 * h - 20;
        box.bottom = B - 5;
    }
    return box;
}

QRect COnScreenClock::CoveredRect(const QRect& client) const
{
    const QFontMetrics metrics(font_);
    const QRect measured = metrics.boundingRect(QRect(), 0, platform::qt::FromWindows1252(FormatLocalDate(1)));
    // QRect::right() is left + width - 1, so the outside edge that RECT needs is built from the
    // width.
    const RECT c{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const RECT box = PlaceBox(m_origin, c, measured.width(), measured.height());
    // The frame lies 3 pixels outside the box; the texts of a boxless clock start at (5, 5).
    QRect covered = ToQRect(box).adjusted(-3, -3, 3, 3);
    covered |= QRect(box.left + 5, box.top + 5, measured.width(), 2 * measured.height() + 5);
    return covered;
}

void COnScreenClock::Update()
{
    if (!m_show || !window_) return;
    const QRect box = CoveredRect(window_->rect());
    if (repaint_)
        repaint_(box);
    else
        window_->update(box);
}

void COnScreenClock::DrawNow(QPainter& painter, const QRect& client)
{
    Draw(painter, client, FormatLocalDate(1), FormatLocalTime(1, false));
}

void COnScreenClock::Draw(QPainter& painter, const QRect& client, const std::string& date, const std::string& time)
{
    if (!m_show) return;
    painter.save();
    painter.setFont(font_);
    const QString dateText = platform::qt::FromWindows1252(date);
    const QString timeText = platform::qt::FromWindows1252(time);
    const QRect measured = QFontMetrics(font_, painter.device()).boundingRect(QRect(), 0, dateText);
    const int w = measured.width(), h = measured.height();
    const RECT c{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const RECT box = PlaceBox(m_origin, c, w, h);

    painter.fillRect(ToQRect(box), kBackground);
    DrawBumpEdge(painter, QRect(QPoint(box.left - 3, box.top - 3), QPoint(box.right + 2, box.bottom + 2)));

    // With an opaque background the texts bring their own blue, which they need for an origin that
    // has no filled box.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(kBackground);
    painter.setPen(kText);
    QRect line(box.left + 5, box.top + 5, w, h);
    painter.drawText(line, Qt::AlignCenter, dateText);
    // bottom() is the last row inside the line, so + 1 steps past it and 5 is the gap: with h = 20
    // a date at 10 ends on row 29 and the time starts at 35.
    line.moveTop(line.bottom() + 1 + 5);
    painter.setClipRect(line, Qt::IntersectClip);  // a time wider than the date is cut to its width
    painter.drawText(line, Qt::AlignCenter, timeText);
    painter.restore();
}
