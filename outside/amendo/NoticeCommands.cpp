/*
 * Connects the notice menu actions and the startup check to the archive reader, the notice index
 * and the message boxes. Installing runs from a file dialog through InstallNoticesFrom, whose
 * count or negative code decides which message is shown. The startup check passes the index's week
 * and today's date through CompareInstalledNotices, which shows nothing itself, and turns the
 * result into a warning with NoticeCheckText.
 */
#include "outside/amendo/NoticeCommands.h"

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "charts/NoticePages.h"
#include "controls/ColourDialogEx.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/Unzipper.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr FileKind kNoticesArchive{"notices zip file", "No notice of it is installed; the file is left as it is."};
}  // namespace

int InstallNoticesFrom(const std::string& zipPath, const std::string& folder)
{
    CUnzipper zip;
    zip.SetArchiveKind(kNoticesArchive);
    // A refusal and an unreadable file get different codes because the caller shows its own
    // message only for the latter.
    if (!zip.Open(zipPath)) return zip.Refused() ? kNoticesRefused : -1;
    if (!zip.SetDestination(folder)) return -1;
    int installed = 0;
    const int count = zip.GetFileCount();
    for (int i = 0; i < count; ++i) {
        // The archive is walked with a cursor that already stands on the first entry after
        // opening, so it advances only from the second one on.
        if (i > 0 && !zip.GotoNextFile()) break;
        UnzipEntryInfo info;
        // An entry that cannot be read or extracted is passed over without ending the loop, so the
        // result may be lower than the number of entries.
        if (zip.GetFileInfo(info) && !info.isFolder && zip.ExtractCurrentFile()) ++installed;
    }
    zip.Close();
    return installed;
}

int InstallDuzoduzozNTM(QWidget* parent)
{
    // The dialog starts in the notices folder, never wherever the program happened to be started.
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Install Notice to Mariners"),
                                                      platform::qt::FromFileName(GetNoticesToMarinersFolder()),
                                                      QStringLiteral("Zip Files (*.zip *.ZIP)"));
    // Cancelling returns 0 silently, whereas an archive from which nothing was extracted also
    // gives 0 but is reported below.
    if (path.isEmpty()) return 0;
    const int installed = InstallNoticesFrom(path.toStdString(), GetNtmFolder());
    // A file refused for its size has been named by its refusal: nothing more is said.
    if (installed == kNoticesRefused) return installed;
    if (installed < 0)
        ErrorMessage("The zip file " + path.toStdString() + " cannot be read.", parent);
    else
        InformationBox("Notice to Mariners", std::to_string(installed) + " files installed.");
    return installed;
}

void GetCurrentNTM(QWidget* parent)
{
    if (!OpenWeeklyNotices()) ErrorMessage(kNoInternetText, parent);
}

// Works only on its arguments, without reading the clock or the index, so any date can be tried.
NoticeCheck CompareInstalledNotices(int week, int year, int dayOfYear, int currentYear)
{
    NoticeCheck check;
    check.week = week;
    check.year = year;
    check.currentYear = currentYear;
    check.currentWeek = NoticeWeekNumber(dayOfYear, currentYear);
    // An index without a readable header (or none at all) says nothing of the notices' age.
    check.installed = week >= 0 && week <= 53 && year >= 1900 && year <= 9999;
    // The week counts only within the same year. Week 12 of 2026 is out of date in week 20 of
    // 2026, and week 52 of 2025 is out of date in any week of 2026; a later year than today's
    // never is.
    check.outOfDate = check.installed &&
                      (year < currentYear || (year == currentYear && week < check.currentWeek));
    return check;
}

std::string NoticeCheckText(const NoticeCheck& check)
{
    return "The Notices to Mariners installed are for week " + std::to_string(check.week) + " of " +
           std::to_string(check.year) + "; this is week " + std::to_string(check.currentWeek) + " of " +
           std::to_string(check.currentYear) +
           ".\nInstall the current notices with NtMs > Install Notice to Mariners from Zip File.";
}

bool CheckForNtmAtStartup(QWidget* parent)
{
    const CNtmList index;  // reads the notice index
    int year = 0;
    // This call also fills in the year, so it stands in its own statement ahead of the comparison
    // that uses both values.
    const int day = GetLocalDayOfYear(&year);
    const NoticeCheck check = CompareInstalledNotices(index.m_week, index.m_year, day, year);
    // Covers current notices as well as a missing or unreadable index, since outOfDate requires
    // installed.
    if (!check.outOfDate)
        return false;
    WarningMessage(NoticeCheckText(check), parent);
    return true;
}

// The list is for viewing only: OK and Cancel differ just in the returned value, and no notice is
// changed. The widgets are children of the local dialog and are destroyed with it.
bool DoNtmProperties(CNtmList* notices, QWidget* parent)
{
    CColourDialogEx dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Notice to Mariners Properties"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    if (notices)
        for (const auto& notice : *notices)
            list->addItem(platform::qt::FromWindows1252(notice->m_number + "  " + notice->m_title1 + " " + notice->m_title2));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}
