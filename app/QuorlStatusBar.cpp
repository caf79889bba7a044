/*
 * Shows program state in a row of labels indexed by pane number. CreateBar makes the labels and
 * timers and must run first; before it, text and flashes are dropped. Texts go through SetPane,
 * pictures through SetIcon and colours through ApplyStyle, which keep the arrays and the labels in
 * step. An activity icon is derived from two flags per source, flashing and stale, which flashes,
 * timers and SetStale change before ShowFlasherIcon picks the picture. The device and cursor texts
 * are worked out by the statusbar functions and only distributed here.
 */
#include "app/QuorlStatusBar.h"

#include "foundation/FileHelpers.h"
#include "foundation/NotAvailable.h"
#include "outside/panes/ValueRows.h"
#include "platform/qt/Text1252.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {

using statusbar::Icon;

// Row f of kFlashers belongs to value f of the Flasher enum, so both must keep the same order.
// With a period of 250 ms, flashes at 0 and 200 ms keep the icon lit until 450 ms.
struct FlasherInfo {
    int pane;
    int periodMs;
};
// GPS, heading, depth, AIS, tender, any received line, logbook entry.
constexpr std::array<FlasherInfo, CQuorlStatusBar::kFlasherCount> kFlashers = {{
    {statusbar::kGpsIcon, 250},
    {statusbar::kHeadingIcon, 250},
    {statusbar::kDepthIcon, 250},
    {statusbar::kAisIcon, 250},
    {statusbar::kTenderIcon, 250},
    {statusbar::kDataIcon, 100},
    {statusbar::kLogBookIcon, 250},
}};

QPixmap DrawIconPixmap(Icon icon)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    // Blank is a fully transparent picture of the same size, so a blanked icon pane still holds a
    // pixmap like the others.
    if (icon == Icon::Blank)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(icon == Icon::Active  ? QColor(0, 200, 0)
                     : icon == Icon::Stale ? QColor(230, 0, 0)
                                           : QColor(150, 150, 150));
    // With the one-pixel pen the circle reaches from 1 to 13, which leaves a clear pixel on each
    // side of the 14.
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return pixmap;
}

// IconPixmap uses the enum value as an array index. Reordering the enum stops the build here
// instead of swapping pictures.
static_assert(static_cast<int>(Icon::Idle) == 0 && static_cast<int>(Icon::Active) == 1 &&
              static_cast<int>(Icon::Blank) == 2 && static_cast<int>(Icon::Stale) == 3);
// The four pictures are drawn once for the whole program: an icon flashes with every sentence
// of its source.
const QPixmap& IconPixmap(Icon icon)
{
    // Made at the first call, not at program start, because a QPixmap needs the running Qt
    // application.
    static const std::array<QPixmap, 4> pixmaps = {DrawIconPixmap(Icon::Idle), DrawIconPixmap(Icon::Active),
                                                   DrawIconPixmap(Icon::Blank), DrawIconPixmap(Icon::Stale)};
    return pixmaps[static_cast<std::size_t>(icon)];
}

}  // namespace

CQuorlStatusBar::CQuorlStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    // Zero-filled entries would read as Idle. Blank makes ShowFlasherIcon leave a pane alone until
    // CreateBar or SetDeviceStates gives it an icon.
    icons_.fill(Icon::Blank);
}

// A second call changes nothing and returns true, so new heading objects passed then are ignored.
// A null frame leaves the bar's parent as it is.
bool CQuorlStatusBar::CreateBar(QWidget* frame, CMagVar* magVar, CMagHdgDevnGraph* deviation)
{
    if (panes_[1])
        return true;
    if (frame && parentWidget() != frame)
        setParent(frame);
    magVar_ = magVar;
    deviation_ = deviation;
    setSizeGripEnabled(true);
    const auto& table = statusbar::PaneTable();
    for (int i = 0; i < statusbar::kPaneCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPane%1").arg(i));
        panes_[i] = label;
        if (i == statusbar::kMessagePane) {
            addWidget(label, 1);  // the message pane takes the free width
            continue;
        }
        if (table[i].icon)
            SetIcon(i, Icon::Idle);
        else
            label->setText(QString::fromLatin1(table[i].text));
        // Each pane takes its width while the window has room and gives way on a narrow one.
        if (table[i].width > 0) {
            // The smaller of width and 8 keeps the minimum from exceeding the maximum: a width of
            // 80 allows 8 to 80, a width of 5 is fixed at 5. A width of zero sets no limits.
            label->setMaximumWidth(table[i].width);
            label->setMinimumWidth(std::min(table[i].width, 8));
        }
        addPermanentWidget(label);
    }
    // Kept outside panes_, so it has no pane number and the pane setters never touch it.
    inputLosses_ = new QLabel(this);
    inputLosses_->setObjectName(QStringLiteral("InputLosses"));
    inputLosses_->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(255,204,204); }"));
    addPermanentWidget(inputLosses_);
    inputLosses_->hide();
    for (int i : {statusbar::kLatitude, statusbar::kLongitude, statusbar::kRange, statusbar::kBearing})
        SetBackground(i, "rgb(255,255,255)");
    SetBackground(statusbar::kWarnings, "rgb(255,255,231)");
    for (int f = 0; f < kFlasherCount; ++f) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kFlashers[f].periodMs);
        connect(timer, &QTimer::timeout, this, [this, f] { OnFlashTimer(f); });
        timers_[f] = timer;
    }
    return true;
}

// Switching off takes the same path as a timer running out, and only switching on clears the stale
// mark. The flags are set before ShowFlasherIcon because it reads them.
void CQuorlStatusBar::Flash(int flasher, bool on)
{
    if (!timers_[flasher])
        return;
    if (on) {
        // Data arrived: they are current, and the icon is lit for a whole period from now.
        stale_[flasher] = false;
        flashing_[flasher] = true;
        timers_[flasher]->start();
        ShowFlasherIcon(flasher);
    } else {
        OnFlashTimer(flasher);
    }
}

void CQuorlStatusBar::OnFlashTimer(int flasher)
{
    // Needed when the call does not come from the timer itself: a timer left running would time
    // out a second time later.
    timers_[flasher]->stop();
    flashing_[flasher] = false;
    ShowFlasherIcon(flasher);
}

// A source that turns stale while its icon is lit stays green until the timer runs out, and then
// shows red.
void CQuorlStatusBar::SetStale(int flasher, bool stale)
{
    if (flasher < 0 || flasher >= kFlasherCount || stale_[flasher] == stale)
        return;
    stale_[flasher] = stale;
    ShowFlasherIcon(flasher);
}

void CQuorlStatusBar::ShowFlasherIcon(int flasher)
{
    const int pane = kFlashers[flasher].pane;
    // A blank pane belongs to a device not in use. Only SetDeviceStates brings its icon back.
    if (icons_[pane] == Icon::Blank)
        return;
    SetIcon(pane, flashing_[flasher] ? Icon::Active : stale_[flasher] ? Icon::Stale : Icon::Idle);
}

// Gives -1 for a pane without a flasher, such as the ARPA icon.
int CQuorlStatusBar::FlasherOfPane(int pane) const
{
    for (int f = 0; f < kFlasherCount; ++f)
        if (kFlashers[f].pane == pane)
            return f;
    return -1;
}

bool CQuorlStatusBar::IsFlashing(int pane) const
{
    for (int f = 0; f < kFlasherCount; ++f)
        if (kFlashers[f].pane == pane)
            return flashing_[f];
    return false;
}

void CQuorlStatusBar::SetIcon(int pane, Icon icon)
{
    // A pane shows a new picture only when its icon changes: setting one lays the bar out and
    // paints it again, and a flood of sentences lights a lit icon tens of thousands of times a
    // second.
    if (!panes_[pane] || (iconShown_[pane] && icons_[pane] == icon))
        return;
    // icons_ starts as Blank while the label has no picture yet, so iconShown_ lets even a first
    // Blank through.
    icons_[pane] = icon;
    iconShown_[pane] = true;
    panes_[pane]->setPixmap(IconPixmap(icon));
}

void CQuorlStatusBar::SetPane(int pane, const std::string& text)
{
    if (panes_[pane])
        panes_[pane]->setText(platform::qt::FromWindows1252(text));
}

void CQuorlStatusBar::SetBackground(int pane, const char* colour)
{
    // Only the pointer is kept, so the colour string must live as long as the bar; literals and
    // the constants below do.
    backgrounds_[pane] = colour;
    ApplyStyle(pane);
}

void CQuorlStatusBar::SetLost(int pane, bool lost)
{
    // SetCursorPanes calls this on each update, so an unchanged state must not set the style sheet
    // again.
    if (lost_[pane] == lost)
        return;
    lost_[pane] = lost;
    ApplyStyle(pane);
}

void CQuorlStatusBar::ApplyStyle(int pane)
{
    if (!panes_[pane])
        return;
    // A new style sheet replaces the old one whole, so background and lost colour are always put
    // together here. With neither, the empty sheet restores the ordinary look.
    QString style;
    if (backgrounds_[pane])
        style = QStringLiteral("background-color: %1;").arg(QLatin1String(backgrounds_[pane]));
    if (lost_[pane])
        style += panes::LostStyleSheet();
    panes_[pane]->setStyleSheet(style);
}

QString CQuorlStatusBar::PaneText(int pane) const
{
    return panes_[pane] ? panes_[pane]->text() : QString();
}

statusbar::Icon CQuorlStatusBar::PaneIcon(int pane) const
{
    return icons_[pane];
}

void CQuorlStatusBar::SetRawLogName(const std::string& path)
{
    SetPane(statusbar::kRawLogName, GetFileBaseName(path));
}

void CQuorlStatusBar::SetLogBookName(const std::string& path)
{
    SetPane(statusbar::kLogBookName, GetFileBaseName(path));
}

namespace {
constexpr const char* kLoggingColour = "rgb(204,255,204)";
// ShowsNotLogging recognises this colour by its pointer, not by its characters, so red panes must
// be set with this very constant.
constexpr const char* kNotLoggingColour = "rgb(255,160,160)";
constexpr const char* kLoggingOffColour = "rgb(85,85,85)";
}  // namespace

// Switching off empties the two names, and switching on does not bring them back; they have to be
// set again. The failing flags survive, so a log still marked as failing shows red once logging is
// on.
void CQuorlStatusBar::SetLoggingPanes(bool on)
{
    loggingOn_ = on;
    if (!on)
        for (int pane : {statusbar::kRawLogName, statusbar::kLogBookName})
            SetPane(pane, {});
    ApplyLoggingPanes();
}

void CQuorlStatusBar::SetLogsFailing(bool rawLog, bool logBook)
{
    rawLogFailing_ = rawLog;
    logBookFailing_ = logBook;
    // The stale mark lasts only until the source's next flash, while the failing flag and the red
    // pane stay until the next call here.
    SetStale(kData, rawLog);
    SetStale(kLogBook, logBook);
    ApplyLoggingPanes();
}

void CQuorlStatusBar::ApplyLoggingPanes()
{
    const auto colour = [this](bool failing) {
        // Logging switched off wins over failing.
        return !loggingOn_ ? kLoggingOffColour : failing ? kNotLoggingColour : kLoggingColour;
    };
    SetBackground(statusbar::kRawLogName, colour(rawLogFailing_));
    SetBackground(statusbar::kLogBookName, colour(logBookFailing_));
}

bool CQuorlStatusBar::ShowsNotLogging(int pane) const
{
    return pane >= 0 && pane < statusbar::kPaneCount && backgrounds_[pane] == kNotLoggingColour;
}

void CQuorlStatusBar::SetDeviceStates(int programMode, bool gps, bool gyro, bool echoSounder, bool ais, bool arpa)
{
    const statusbar::DeviceStates s = statusbar::DeviceStatesFor(programMode, gps, gyro, echoSounder, ais, arpa);
    // Each icon pane must directly follow its label pane in the table, since label + 1 finds it.
    // The entry's icon is set first because ShowFlasherIcon skips blank panes: a device coming
    // back goes from Blank to Idle, and then to Active or Stale if its flags say so.
    auto put = [this](int label, const statusbar::DeviceStates::Entry& e) {
        SetPane(label, e.label);
        SetIcon(label + 1, e.icon);
        // A shown device keeps the flash or the stale state its data gave it.
        if (const int flasher = FlasherOfPane(label + 1); flasher >= 0 && e.icon != Icon::Blank)
            ShowFlasherIcon(flasher);
    };
    // A group whose flag is not set keeps what it showed before.
    if (s.setDevices) {
        put(statusbar::kGpsLabel, s.gps);
        put(statusbar::kHeadingLabel, s.heading);
        put(statusbar::kDepthLabel, s.depth);
        put(statusbar::kAisLabel, s.ais);
        put(statusbar::kArpaLabel, s.arpa);
    }
    if (s.setTender)
        put(statusbar::kTenderLabel, s.tender);
    if (s.clearLogging)
        for (int pane : {statusbar::kRawLogLabel, statusbar::kRawLogName, statusbar::kLogBookLabel, statusbar::kLogBookName})
            SetPane(pane, {});
}

void CQuorlStatusBar::SetCursorPanes(const tagXY* position, double rangeMetres, double bearingDegrees, bool fromLostFix)
{
    const bool lost = position && fromLostFix;
    // Only range and bearing depend on the fix, so the cursor's own latitude and longitude are
    // still shown.
    if (lost)
        rangeMetres = bearingDegrees = kNoValue;
    const statusbar::CursorTexts t = statusbar::CursorTextsFor(position, rangeMetres, bearingDegrees, magVar_, deviation_);
    SetPane(statusbar::kLatitude, t.latitude);
    SetPane(statusbar::kLongitude, t.longitude);
    SetPane(statusbar::kRange, t.range);
    SetPane(statusbar::kBearing, t.bearing);
    SetLost(statusbar::kRange, lost);
    SetLost(statusbar::kBearing, lost);
    SetPane(statusbar::kLineMode, t.lineMode);
}

void CQuorlStatusBar::SetScalePane(int zoom)
{
    SetPane(statusbar::kWarnings, statusbar::ScaleText(zoom));
}

void CQuorlStatusBar::ClearScalePane()
{
    // Shares the pane with the scale text, so the later call wins.
    SetPane(statusbar::kWarnings, statusbar::NoChartText());
}

void CQuorlStatusBar::SetInputLosses(const std::string& summary, const std::string& details)
{
    if (!inputLosses_)
        return;
    inputLosses_->setText(platform::qt::FromWindows1252(summary));
    inputLosses_->setToolTip(platform::qt::FromWindows1252(details));
    // An empty summary hides the pane and also overwrites the earlier text and tool tip.
    inputLosses_->setVisible(!summary.empty());
}

QString CQuorlStatusBar::InputLossText() const
{
    return inputLosses_ ? inputLosses_->text() : QString();
}

QString CQuorlStatusBar::InputLossDetails() const
{
    return inputLosses_ ? inputLosses_->toolTip() : QString();
}

bool CQuorlStatusBar::IsInputLossShown() const
{
    // isHidden tells whether the pane itself was hidden. isVisible would also be false while the
    // bar's window is not on screen.
    return inputLosses_ && !inputLosses_->isHidden();
}
