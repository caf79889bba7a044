#pragma once
// The hydrographic office's notices-to-mariners pages, opened in the desktop's web browser
// after a check that the Internet can be reached. Only https addresses are ever handed on.

#include <string>
#include <string_view>

// Each is false when the Internet cannot be reached (the caller then reports "No Internet
// Available"); true otherwise, whatever the browser does with the page.
bool OpenWeeklyNotices();
bool OpenDailyNotices();
bool OpenFileShareService();
// Any other fixed page of the program (weather, port authority, tide predictions), the same way;
// an address other than http or https is never opened.
bool OpenNoticePage(std::string_view address);

inline constexpr const char* kWeeklyNoticesPage = "https://msi.admiralty.co.uk/NoticesToMariners/Weekly";
inline constexpr const char* kDailyNoticesPage = "https://msi.admiralty.co.uk/NoticesToMariners/Daily";
inline constexpr const char* kFileShareServicePage = "https://www.admiralty.co.uk/access-data/file-share-service";
inline constexpr const char* kNoInternetText = "No Internet Available";

namespace noticepages {

// The connection test and the page opener, replaceable so that tests neither reach out to the
// Internet nor start a browser. Null restores the program's own. Each returns the one it replaces.
using InternetCheck = bool (*)();
using PageOpener = bool (*)(std::string_view address);
InternetCheck InstallInternetCheck(InternetCheck check);
PageOpener InstallPageOpener(PageOpener opener);
// The installed connection test (the program's own without one): for commands that warn or
// ask before they open their page.
bool InternetReachable();

// True for an http or https address without control characters, the only pages opened.
bool IsWebAddress(std::string_view address);

}  // namespace noticepages
