#include "platform/AppendFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool AppendToFile(const std::string& path, std::string_view record,
                  std::string (*header)(std::int64_t length), std::int64_t* newLength, bool endCutLine,
                  std::int64_t mostLength, std::int64_t* refusedLength, int* error)
{
    const auto failed = [error](int code) {
        if (error)
            *error = code;
        return false;
    };
    // Opened without waiting: a named pipe in the file's place that no program reads would hold
    // the writer for ever at its opening; it fails at once, or opens and is refused below.
    const int fd = ::open(path.c_str(), (endCutLine ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);  // read-bounded: of the file only its last byte is read, to end a cut line
    if (fd < 0)
        return failed(errno);
    int code = 0;
    struct stat st {};
    bool ok = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
        code = errno;
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        // A pipe or device opened in the file's place: no log.
        code = ENODEV;
        ok = false;
    }
    if (ok) {
        // Header and record go out in one write, so a reader never sees a header alone.
        std::string bytes = header ? header(static_cast<std::int64_t>(st.st_size)) : std::string();
        char last = '\n';
        if (endCutLine && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            bytes.insert(0, "\r\n");
        bytes.append(record);
        const std::int64_t length = static_cast<std::int64_t>(st.st_size) + static_cast<std::int64_t>(bytes.size());
        if (mostLength >= 0 && length > mostLength) {
            if (refusedLength)
                *refusedLength = length;
            ::close(fd);
            return false;
        }
        ok = WriteAll(fd, bytes);
        if (!ok)
            code = errno;
        if (ok && newLength)
            *newLength = static_cast<std::int64_t>(st.st_size) + static_cast<std::int64_t>(bytes.size());
    }
    // Closing releases the lock.
    ::close(fd);
    return ok || failed(code);
}

}  // namespace platform
