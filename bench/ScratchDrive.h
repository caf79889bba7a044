#pragma once
// For benchmarks of readers that remember their file in the settings (the GPX overlay): a
// folder of the run's own under the system's temporary folder, made on first use, whose "C"
// becomes drive C:, so that the settings stay out of the user's. Ends with '/'.
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& ScratchDriveFolder(const char* prefix)
{
    static const std::string folder = [prefix] {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::filesystem::create_directories(pattern + "/C");
        ::setenv("QUORL_DRIVE_C", (pattern + "/C").c_str(), 1);
        return pattern + "/";
    }();
    return folder;
}
