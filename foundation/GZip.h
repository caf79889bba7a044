#pragma once
// Reading and writing gzip files through zlib (the fishing-plotter files, compressed exports).
//
// A file written through CGZip is built under a temporary name and takes its place when it
// is closed after every write succeeded, so a failed or interrupted write never spoils the
// file that was there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/StagedFile.h"

// The words of a gzip file's refusal when its reader gives none of its own.
inline constexpr FileKind kGzipFile{"gzip file", "Nothing of it is read; the file is left as it is."};

// What a gzip file is open for.
enum GZIP_MODE : int { GZIP_NONE = 0, GZIP_WRITE = 1, GZIP_READ = 2 };

// Access to one gzip file.
class CGzZipper {
public:
    virtual ~CGzZipper() = default;
    // Stores the mode (used by SetParams before a file is open); true.
    virtual bool SetMode(int newMode)
    {
        mode = newMode;
        return true;
    }
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Write(const void* buffer, std::size_t length) = 0;
    virtual bool WriteText(std::string_view text) = 0;
    virtual int Read(void* buffer, unsigned length) = 0;
    virtual bool ReadAll(std::vector<char>& content) = 0;
    virtual bool SetParams() = 0;

    int mode = GZIP_NONE;
    int level = -1;    // zlib compression level; -1 the library's default
    int strategy = 0;  // zlib compression strategy; 0 the default
};

class CGZip : public CGzZipper {
public:
    CGZip() = default;
    ~CGZip() override;
    CGZip(const CGZip&) = delete;
    CGZip& operator=(const CGZip&) = delete;

    // Opens a gzip file for writing (GZIP_WRITE; the level and strategy apply when SetMode
    // chose writing beforehand) or an existing one for reading (GZIP_READ). False when a file
    // is already open or this one cannot be opened. A file to read is sized first: one larger
    // than what it may inflate to (see SetInflateLimit and SetContentLimit) cannot be a sound
    // gzip file and is refused by name and kind (see SetFileKind) before any of it is read.
    bool Open(const std::string& path, int openMode);
    // Closes the file; a written file then takes its place. True when zlib reported no error
    // (and, for writing, every write had succeeded and the file is in place); false when
    // nothing was open.
    bool Close() override;
    bool IsOpen() const override { return file_ != nullptr; }
    // Only while open for writing; true when every byte was written.
    bool Write(const void* buffer, std::size_t length) override;
    bool WriteText(std::string_view text) override;
    // Only while open for reading: the number of bytes read, -1 on error; 0 when not open
    // for reading.
    int Read(void* buffer, unsigned length) override;
    // The whole uncompressed content. A file whose trailer declares more than the inflate
    // limit is refused before inflating (LastError says why). True when it holds at least one
    // byte; false (content empty) on a read error (a file cut off inside its stream included)
    // or when not open for reading.
    bool ReadAll(std::vector<char>& content) override;
    // ReadAll into a text.
    bool ReadAllText(std::string& text);
    // Applies level and strategy while open for writing; otherwise gives IsOpen. True when
    // zlib accepted them.
    bool SetParams() override;

    // The size on disk of a file opened for reading.
    long long FileLength() const { return fileLength_; }

    // Reading stops with an error once the content inflates past this many bytes; 0 (the
    // default) takes the limit of the settings (ArchiveInflateLimit) at each Open.
    void SetInflateLimit(std::uint64_t bytes) { limitOverride_ = bytes; }
    // What the reader takes from one file (0: no limit of its own); below the inflate limit it
    // applies instead, refusing larger files with a message of its own. Set before Open.
    void SetContentLimit(std::uint64_t bytes) { contentLimit_ = bytes; }
    // The words a refusal of the file for its size uses; a generic "gzip file" until set.
    // Set before Open.
    void SetFileKind(const FileKind& kind) { kind_ = kind; }
    // True when the last Open for reading was refused for the file's size: the refusal, naming
    // the file and its kind, has been said, and the caller says nothing more of it.
    bool Refused() const { return refused_; }
    // Why the last read failed; empty when it did not fail for a reason of its own.
    const std::string& LastError() const { return lastError_; }

private:
    template <typename Buffer>
    bool ReadEverything(Buffer& content);
    // The uncompressed size the open file declares (its trailer, modulo 4 GiB; the file's
    // own length for a file without the gzip magic, which zlib reads as it is); 0 when it
    // cannot be read.
    static std::uint64_t DeclaredSize(std::FILE* file, long long length);

    void* file_ = nullptr;  // zlib's gzFile
    long long fileLength_ = 0;
    std::string path_;  // of the file open for reading
    bool writeFailed_ = false;
    std::uint64_t limitOverride_ = 0;
    std::uint64_t contentLimit_ = 0;
    std::uint64_t inflateLimit_ = 0;  // of the file open for reading
    bool readersLimit_ = false;       // inflateLimit_ is the reader's own
    std::uint64_t inflated_ = 0;      // bytes Read has given so far
    std::uint64_t declared_ = 0;      // DeclaredSize of the file open for reading
    std::string lastError_;
    FileKind kind_ = kGzipFile;
    bool refused_ = false;
    CStagedFile staged_;
};
