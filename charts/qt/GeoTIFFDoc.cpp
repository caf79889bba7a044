/*
 * Opens and closes the chart of a chart window and keeps the notices and the lists of photographs
 * and plans in step with it. Opening by number and opening by path meet in OpenChartFile, which
 * closes the old chart before it opens the new one. Notices are loaded after a successful open
 * only, because they are picked by fields of the open chart, while the picture lists are rebuilt
 * after an open, failed or not, and after a close.
 */
#include "charts/qt/GeoTIFFDoc.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "controls/MainWindow.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"

#include <QCursor>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QWidget>

CGeoTIFFDoc::CGeoTIFFDoc() = default;

CGeoTIFFDoc::~CGeoTIFFDoc()
{
    m_chart.CloseGTIFF();
    LoadChartPictures();
}

int CGeoTIFFDoc::OpenChart(const std::string& number, int)
{
    if (m_chart.IsOpen() && m_chart.m_chartNumber == number) return kChartSuccess;
    int scale = 0;
    // The scale itself is not used: the lookup only tells whether the catalogue has the number.
    if (!m_catalogue || !m_catalogue->GetChartScale(number, scale)) return kChartNotInCatalogue;
    return OpenChartFile(LocateChartGtxFile(GetChartsFolder(), number));
}

int CGeoTIFFDoc::OpenChartFile(const std::string& path)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_chart.CloseGTIFF();
    const int result = m_chart.Open(path);
    if (result == kChartSuccess) {
        m_chartFilePath = path;
        LoadChartNotices();
    }
    // Runs after a failed open too, so the pictures of the chart closed above do not stay listed.
    LoadChartPictures();
    QGuiApplication::restoreOverrideCursor();
    return result;
}

void CGeoTIFFDoc::LoadChartNotices()
{
    const std::string key = MakePictureChartKey(m_chart.m_chartNumber);
    // Notes of an "I" chart are looked up with its third date; when that has fewer than four
    // characters, the list is emptied.
    if (m_chart.m_code.empty() || m_chart.m_code.front() != 'I')
        m_notices.LoadForChart(key);
    else if (m_chart.m_thirdDate.size() >= 4)
        m_notices.LoadNotes(key, m_chart.m_thirdDate, m_chart.m_secondTitle);
    else
        m_notices.RemoveAll();
    const std::vector<std::string> problems = m_notices.TakeProblems();
    if (problems.empty()) return;
    std::string text = "Some notices to mariners of chart " + m_chart.m_displayNumber + " could not be read:";
    for (const std::string& problem : problems) text += "\n" + problem;
    WarningMessage(text);
}

void CGeoTIFFDoc::LoadChartPictures()
{
    if (!m_chart.IsOpen()) {
        m_photos = CPhotoList();
        m_plans = CPlanList();
        return;
    }
    const std::string key = MakePictureChartKey(m_chart.m_chartNumber);
    m_photos.ScanPhotos(key);
    m_plans.ScanPlans(key);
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
    LoadChartPictures();
}
