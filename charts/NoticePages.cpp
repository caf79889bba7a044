/*
 * Opens web pages in the desktop's browser once a connection test has succeeded. The public
 * commands all go through OpenPage, which tests the connection, then checks the address, then
 * calls the opener. Test and opener are process-wide hooks held in atomics, where null stands for
 * the program's own function.
 */
#include "charts/NoticePages.h"

#include "foundation/FileHelpers.h"
#include "platform/Internet.h"

#include <atomic>
#include <cctype>

namespace {

// A server that answers reliably, reached on the port of the pages themselves.
constexpr const char* kCheckHost = "www.admiralty.co.uk";
constexpr int kCheckPort = 443;
constexpr int kCheckTimeoutMs = 5000;

bool ProgramInternetCheck() { return platform::CanConnectTo(kCheckHost, kCheckPort, kCheckTimeoutMs); }
bool ProgramPageOpener(std::string_view address) { return OpenWithShell(address); }

std::atomic<noticepages::InternetCheck> g_check{nullptr};
std::atomic<noticepages::PageOpener> g_opener{nullptr};

// The result speaks only for the connection: a refused address or a failed opener still gives
// true.
bool OpenPage(std::string_view address)
{
    if (!noticepages::InternetReachable()) return false;
    if (noticepages::IsWebAddress(address)) {
        const noticepages::PageOpener opener = g_opener.load();
        (opener ? opener : ProgramPageOpener)(address);
    }
    return true;
}

// Only `text` is lowered, so `start` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

}  // namespace

namespace noticepages {

// The exchange returns the former hook, possibly null, which can be passed back to restore it.
InternetCheck InstallInternetCheck(InternetCheck check) { return g_check.exchange(check); }

bool InternetReachable()
{
    // Loaded once, so the pointer tested is the one called.
    const InternetCheck check = g_check.load();
    return (check ? check : ProgramInternetCheck)();
}
PageOpener InstallPageOpener(PageOpener opener) { return g_opener.exchange(opener); }

// The cast to unsigned char keeps bytes from 0x80 up from comparing as negative and being taken
// for control characters.
bool IsWebAddress(std::string_view address)
{
    if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://")) return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace noticepages

bool OpenWeeklyNotices() { return OpenPage(kWeeklyNoticesPage); }
bool OpenDailyNotices() { return OpenPage(kDailyNoticesPage); }
bool OpenFileShareService() { return OpenPage(kFileShareServicePage); }
bool OpenNoticePage(std::string_view address) { return OpenPage(address); }
