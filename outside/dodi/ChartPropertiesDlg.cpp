/*
 * Turns the header fields of an open chart into caption and value texts and lays them out as a
 * form with a single OK button. The rows come from a free function without widgets, and the dialog
 * reads them once while it is built, so it keeps no reference to the chart.
 */
#include "outside/dodi/ChartPropertiesDlg.h"

#include "charts/GeoTiffChart.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

std::vector<std::pair<std::string, std::string>> ChartPropertyRows(const CGeoTiffChart& chart)
{
    // The display number wins when there is one. A suffix follows after a space, so "ZQ1234" with
    // "B" reads "ZQ1234 B".
    std::string number = chart.m_displayNumber.empty() ? chart.m_chartNumber : chart.m_displayNumber;
    if (!chart.m_panelSuffix.empty()) number += " " + chart.m_panelSuffix;
    // Empty fields keep their row, and only a datum flag of 1 reads as WGS 84.
    return {
        {"Chart", number},
        {"Title", chart.m_title},
        {"Second title", chart.m_secondTitle},
        {"Scale", "1:" + std::to_string(chart.m_scale)},
        {"Dates", chart.m_firstDate + ", " + chart.m_secondDate + ", " + chart.m_thirdDate},
        {"Datum", chart.m_datumFlag == 1 ? "WGS 84" : "Local datum"},
        {"Code", chart.m_code},
        {"Image", std::to_string(chart.m_imageWidth) + " x " + std::to_string(chart.m_imageHeight) + " pixels"},
        {"File", chart.m_filePath},
    };
}

CChartPropertiesDlg::CChartPropertiesDlg(const CGeoTiffChart& chart, QWidget* parent) : CColourDialogEx(parent)
{
    setWindowTitle(tr("Chart Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const auto& [caption, value] : ChartPropertyRows(chart)) {
        auto* label = new QLabel(platform::qt::FromWindows1252(value), this);
        // Lets the user mark and copy a value, such as the file path.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(platform::qt::FromWindows1252(caption), label);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
