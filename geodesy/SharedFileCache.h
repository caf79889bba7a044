#pragma once
// Large read-only files (grid-shift grids) read once per process: every caller asking for the
// same unchanged file gets the same object while anyone holds it. A file is known by its path,
// size and modification time, so one replaced on disk is read afresh. The path is looked up
// ignoring letter case (grid files are named in capitals on one medium, lower case on another).

#include "platform/Files.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

template <class T>
class SharedFileCache {
public:
    // The cached object for `wanted`, or read(path) of the file found for it when there is
    // none (kept when not null). Null when the file is not there or the reader gives null.
    template <class Reader>
    std::shared_ptr<const T> Get(const std::string& wanted, Reader&& read)
    {
        const std::optional<std::string> located = platform::FindIgnoringCase(wanted);
        if (!located)
            return nullptr;
        const std::string& path = *located;
        std::error_code e1, e2;
        const auto size = std::filesystem::file_size(path, e1);
        const auto time = std::filesystem::last_write_time(path, e2);
        if (e1 || e2)
            return nullptr;
        std::lock_guard lock(mutex_);
        auto found = entries_.find(path);
        if (found != entries_.end() && found->second.size == size && found->second.time == time)
            if (auto object = found->second.object.lock())
                return object;
        std::shared_ptr<const T> object = read(path);
        if (object)
            entries_[path] = {size, time, object};
        return object;
    }

private:
    struct Entry {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        std::weak_ptr<const T> object;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};
