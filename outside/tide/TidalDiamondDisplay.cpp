/*
 * Turns a tidal diamond into a heading and rows of hourly streams, and shows both in a window. The
 * two text functions need no window and do the unit conversion; Update passes their results from
 * Windows-1252 to the label and table. What is shown is a copy, so a later change to the diamond
 * needs another Update.
 */
#include "outside/tide/TidalDiamondDisplay.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "outside/tide/TideText.h"
#include "foundation/AngleText.h"
#include "platform/qt/Text1252.h"
#include "tides/TidalDiamond.h"

namespace {

// Stored rates are in metres per second; 1 m/s is about 1.94 knots.
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

}  // namespace

std::string TidalDiamondHeading(const TidalDiamondDef& diamond)
{
    // The port's code stands in when its name is empty.
    const std::string port = diamond.portName.empty() ? diamond.portCode : diamond.portName;
    // Position holds longitude in x and latitude in y. A reference other than 'L' reads as high
    // water.
    return "Tidal Diamond " + diamond.label + "\n" + FormatAngle(diamond.position.y, ANGLE_LATITUDE, ANGLE_DM) + "  " +
           FormatAngle(diamond.position.x, ANGLE_LONGITUDE, ANGLE_DM) + "\nHours from " +
           (diamond.reference == 'L' ? "Low" : "High") + " Water at " + port + "\nNow: " +
           TideNumberText("%03.0f", diamond.currentSet) + "  " + TideNumberText("%.1f kn", diamond.currentRate * kKnotsPerMetrePerSecond);
}

std::vector<std::vector<std::string>> TidalDiamondRows(const TidalDiamondDef& diamond)
{
    std::vector<std::vector<std::string>> rows;
    // The stored count is not relied on: a negative one gives no rows, and one above the maximum
    // or the size of the entries is cut to the smaller of these.
    const int count = std::min(std::clamp(diamond.entryCount, 0, TidalDiamondDef::kMaxEntries),
                               static_cast<int>(diamond.entries.size()));
    for (int i = 0; i < count; ++i) {
        const TidalStreamEntry& entry = diamond.entries[i];
        // The hour always carries a sign, so 6 hours before the water is "-6" and the water itself
        // "+0"; a direction of 85 is padded to "085".
        rows.push_back({TideNumberText("%+.0f", entry.hours), TideNumberText("%03.0f", entry.direction),
                        TideNumberText("%.1f", entry.spring * kKnotsPerMetrePerSecond),
                        TideNumberText("%.1f", entry.neap * kKnotsPerMetrePerSecond)});
    }
    return rows;
}

CTidalDiamondDisplay::CTidalDiamondDisplay(QWidget* parent) : CColourDialogEx(parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Tidal Diamond"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Hour"), QStringLiteral("Direction"), QStringLiteral("Spring"),
                                       QStringLiteral("Neap")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table_);
}

void CTidalDiamondDisplay::Update(const TidalDiamondDef* diamond)
{
    heading_->setText(diamond ? platform::qt::FromWindows1252(TidalDiamondHeading(*diamond)) : QString());
    const auto rows = diamond ? TidalDiamondRows(*diamond) : std::vector<std::vector<std::string>>{};
    // The rows must exist before setItem can fill them. Shrinking drops rows left from a longer
    // diamond, and no diamond leaves none. The table owns its items and deletes those it replaces.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(platform::qt::FromWindows1252(rows[r][c])));
    setWindowTitle(diamond ? QStringLiteral("Tidal Diamond %1").arg(platform::qt::FromWindows1252(diamond->label))
                           : QStringLiteral("Tidal Diamond"));
}

QString CTidalDiamondDisplay::HeadingText() const
{
    return heading_->text();
}

void CTidalDiamondDisplay::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; the frame keeps it for the next diamond.
    event->ignore();
    hide();
}
