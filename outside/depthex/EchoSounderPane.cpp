/*
 * Shows the latest depth as text and keeps a limited run of past depths that a child widget paints
 * as a sea bed. Each call of Update reads the echo sounder once, adds its depth to the trace and
 * asks for a repaint. The child reads the pane's own deque by reference, so there is no second
 * copy to keep in step.
 */
#include "outside/depthex/EchoSounderPane.h"

#include "instruments/BathyUnit.h"
#include "outside/panes/ValueRows.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

// Draws the pane's depths: the water in the base colour, the bed below the depth line filled in
// the text colour, scaled so the deepest value shown fills nine tenths of the height.
class CEchoSounderPane::TraceView : public QWidget {
public:
    TraceView(const std::deque<double>& depths, QWidget* parent) : QWidget(parent), depths_(depths)
    {
        setObjectName(QStringLiteral("DepthTrace"));
        setMinimumHeight(60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        if (depths_.empty())
            return;
        // At least 1 metre, so that depths of zero do not lead to a division by zero.
        const double deepest = std::max(1.0, *std::max_element(depths_.begin(), depths_.end()));
        // At a height of 200 and a deepest value of 20 this is 9 pixels a metre: 10 m lies at 90,
        // the deepest at 180.
        const double scale = 0.9 * height() / deepest;
        const double step = static_cast<double>(width()) / kTraceLength;
        // A short trace sits against the right edge: 4 depths at a width of 300 start at 296.
        const double left = width() - step * static_cast<double>(depths_.size());
        QPainterPath bed;
        bed.moveTo(left, height());
        for (std::size_t n = 0; n < depths_.size(); ++n)
            bed.lineTo(left + step * static_cast<double>(n), std::max(0.0, depths_[n]) * scale);
        // The last depth is one step short of the right edge, so its level is carried on to the
        // edge.
        bed.lineTo(width(), std::max(0.0, depths_.back()) * scale);
        bed.lineTo(width(), height());
        bed.closeSubpath();
        painter.fillPath(bed, palette().text());
    }

private:
    const std::deque<double>& depths_;
};

// trace_ is constructed after traceView_, so the TraceView constructor may bind the reference but
// must not read the deque.
CEchoSounderPane::CEchoSounderPane(const CBathyUnit* echoSounder, QWidget* parent)
    : QWidget(parent), echoSounder_(echoSounder),
      rows_(new panes::CValueRows({QStringLiteral("Depth")}, 22, this)), traceView_(new TraceView(trace_, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows_);
    layout->addWidget(traceView_, 1);
}

void CEchoSounderPane::Update()
{
    if (!echoSounder_ || !echoSounder_->m_depthReceived)
        return;
    // The old trace stays on view while the sounder is silent, and new depths later join straight
    // on to it.
    if (echoSounder_->HasGoneSilent()) {
        rows_->ShowLost();
        return;
    }
    const double depth = echoSounder_->m_depth;
    rows_->SetValue(kDepth, QStringLiteral("%1 m").arg(depth, 0, 'f', 1));
    trace_.push_back(depth);
    // One depth is added at a time, so removing one is enough to keep the limit.
    if (trace_.size() > static_cast<std::size_t>(kTraceLength))
        trace_.pop_front();
    traceView_->update();
}
