#pragma once
// The chart properties: a read-only view of an open chart's header, scale, datum, image and
// file, for the chart window's "Properties" command.

#include "controls/ColourDialogEx.h"

#include <string>
#include <utility>
#include <vector>

class CGeoTiffChart;

class CChartPropertiesDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CChartPropertiesDlg(const CGeoTiffChart& chart, QWidget* parent = nullptr);
};

// The rows the dialog shows: caption and value.
std::vector<std::pair<std::string, std::string>> ChartPropertyRows(const CGeoTiffChart& chart);
