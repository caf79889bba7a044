#pragma once
// The echo-sounder pane of the Depthex library: the depth in a big font over a trace of the
// depths received, newest on the right, the sea bed drawn downward from the surface.
#include <QWidget>

#include <deque>

class CBathyUnit;

namespace panes {
class CValueRows;
}

class CEchoSounderPane : public QWidget {
public:
    static constexpr int kTraceLength = 300;  // depths kept for the trace

    // `echoSounder` may be null: Update then shows nothing.
    explicit CEchoSounderPane(const CBathyUnit* echoSounder, QWidget* parent = nullptr);
    // Shows the echo sounder's current depth and adds it to the trace; "n/a" in red, and
    // nothing added, while the echo sounder has gone silent.
    void Update();
    const panes::CValueRows& Rows() const { return *rows_; }
    const std::deque<double>& Trace() const { return trace_; }

    enum Row { kDepth, kRowCount };

private:
    class TraceView;
    const CBathyUnit* echoSounder_;
    panes::CValueRows* rows_;
    QWidget* traceView_;
    std::deque<double> trace_;
};
