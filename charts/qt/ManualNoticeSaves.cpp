/*
 * Passes the list's own Save to FileSaveAskedFor as a callback, with the words that name the file
 * and explain a failed save.
 */
#include "charts/qt/ManualNoticeSaves.h"

#include "charts/ManualNotices.h"
#include "controls/AskedSaves.h"

bool SaveManualNoticesAskedFor(CManualNtmList& notices, QWidget* parent)
{
    return FileSaveAskedFor("manual notices", [&notices] { return notices.Save(); }, parent,
                            "\n\nThe notices stay on the chart until the program closes; the next start shows the "
                            "notices the file held before.");
}
