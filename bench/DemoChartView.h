#pragma once
// The chart window of the demonstration chart the drawing benchmarks repaint: a 1920 x 1080
// chart view, shown, scrolled to the middle of the chart.

#include <QCoreApplication>

#include <memory>

#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/QuorlView.h"

struct DemoChartView {
    static constexpr int kWidth = 1920, kHeight = 1080;
    DemoChartView()
    {
        document.OnOpenDocument(QUORL_DEMO_CHART);
        view = std::make_unique<CQuorlView>(&document);
        view->resize(kWidth, kHeight);
        view->show();
        QCoreApplication::processEvents();
        Centre();
    }
    void Centre()
    {
        const POINT middle{document.m_chart.m_imageWidth / 2, document.m_chart.m_imageHeight / 2};
        document.SetScrollPosition(&middle);
    }
    CGeoTIFFDoc document;
    std::unique_ptr<CQuorlView> view;
};

// The benchmark program's one window, made on first use; main lets it go before the
// QApplication ends (DemoChartViewHolder().reset()), which a widget must not outlive.
inline std::unique_ptr<DemoChartView>& DemoChartViewHolder()
{
    static std::unique_ptr<DemoChartView> view;
    return view;
}

inline DemoChartView& Demo()
{
    std::unique_ptr<DemoChartView>& view = DemoChartViewHolder();
    if (!view)
        view = std::make_unique<DemoChartView>();
    return *view;
}
