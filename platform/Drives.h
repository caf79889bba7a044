#pragma once
// Drive letters of stored Windows paths, mapped onto folders of this machine.
//
// C: is the folder named by QUORL_DRIVE_C, else "Quorl" in the user's home folder (created on
// first use); D: and E: are QUORL_DRIVE_D and QUORL_DRIVE_E and exist only when the variable
// is set and names an existing folder. The "Windows drive", where "MyDrives" lives, is C:.

#include <optional>
#include <string>

namespace platform {

// Root folder of a drive letter ('C', 'D', 'E', either case), ending with '/'; nullopt when
// the drive does not exist on this machine.
std::optional<std::string> DriveRoot(char letter);

// True when the letter maps to an existing fixed drive.
bool DriveExists(char letter);

// Why the Windows drive's folder cannot be made, in the system's words
// (FolderNotMadeReason); empty when it stands or can be made.
std::string WindowsDriveNotMadeReason();

// The Windows drive's letter ('C').
constexpr char WindowsDriveLetter() { return 'C'; }

// Translates a path read from a file or typed by the user into a path of this machine:
// "D:\Charts\0001.GTX" maps its drive as above and turns backslashes into '/'; an absolute
// POSIX path stands as it is; a relative path only has its backslashes turned. nullopt when
// it names a drive that does not exist here.
std::optional<std::string> TranslateStoredPath(const std::string& stored);

// The folder of a path, ending with '/' ("" when it has none), and its file name.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace platform
