#include "charts/qt/GeoTIFFDoc.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "controls/MainWindow.h"
#include "foundation/DataFolders.h"

#include <QCursor>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QWidget>

CGeoTIFFDoc::CGeoTIFFDoc() = default;

CGeoTIFFDoc::~CGeoTIFFDoc()
{
    m_chart.CloseGTIFF();
}

int CGeoTIFFDoc::OpenChart(const std::string& number, int)
{
    if (m_chart.IsOpen() && m_chart.m_chartNumber == number) return kChartSuccess;
    int scale = 0;
    if (!m_catalogue || !m_catalogue->GetChartScale(number, scale)) return kChartNotInCatalogue;
    return OpenChartFile(LocateChartGtxFile(GetChartsFolder(), number));
}

int CGeoTIFFDoc::OpenChartFile(const std::string& path)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_chart.CloseGTIFF();
    const int result = m_chart.Open(path);
    if (result == kChartSuccess) m_chartFilePath = path;
    QGuiApplication::restoreOverrideCursor();
    return result;
}

bool CGeoTIFFDoc::OnOpenDocument(const std::string& path)
{
    m_documentPath = path;
    m_documentTitle = GetPathTitle(path);
    m_chartPath = path;
    m_basePath = path;
    if (path.empty()) return false;
    if (!m_openOnOpenDocument) return true;
    OpenChartFile(m_chartPath);
    // The main window lays itself out again around the new chart window.
    if (QWidget* main = GetMainWindow())
        QCoreApplication::postEvent(main, new QResizeEvent(main->size(), main->size()));
    return true;
}

void CGeoTIFFDoc::DeleteContents()
{
    m_chart.CloseGTIFF();
}
