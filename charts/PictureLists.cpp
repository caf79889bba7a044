#include "charts/PictureLists.h"

#include "foundation/DataFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool HasExtensionIgnoringCase(const std::filesystem::path& file, const char* extension)
{
    std::string ext = file.extension().string();
    if (ext.size() != 4 || ext[0] != '.') return false;
    for (int i = 0; i < 3; ++i)
        if ((ext[i + 1] & ~0x20) != extension[i]) return false;
    return true;
}

// The picture files of a folder, in name order (the file system's own order is not the same
// on every machine). The chart folders come from Windows media, so "PLX" matches "plx" too.
std::vector<std::string> PictureFiles(const std::string& folder, const char* extension)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && HasExtensionIgnoringCase(it->path(), extension))
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

template <typename Reader, typename Record>
bool Scan(std::vector<Record>& items, const std::string& folder, const char* extension, const std::string& chartKey)
{
    items.clear();
    for (const auto& file : PictureFiles(folder, extension)) {
        Reader reader;
        Record record;
        if (!reader.ReadMetaData(file, record)) continue;
        if (ChartListNames(record.chartList, chartKey)) items.push_back(record);
    }
    return !items.empty();
}

template <typename Record>
std::vector<std::string> FilesAt(const std::vector<Record>& items, size_t index)
{
    std::vector<std::string> files;
    if (index >= items.size()) return files;
    const Record& clicked = items[index];
    for (const auto& r : items)
        if (r.longitude == clicked.longitude && r.latitude == clicked.latitude) files.push_back(r.filePath);
    return files;
}

}  // namespace

bool ChartListNames(const std::string& chartList, const std::string& chartKey)
{
    // Fields keep their blanks: "2345, 2346" names 2345 and " 2346", not 2346. A quoted field
    // is read as CDelimitedText reads it: commas inside belong to it, a doubled quote is one
    // quote, and anything between the closing quote and the next comma is dropped.
    const size_t size = chartList.size();
    size_t pos = 0;
    for (;;) {
        std::string field;
        size_t comma;
        if (pos < size && chartList[pos] == '"') {
            size_t i = pos + 1;
            for (; i < size; ++i) {
                if (chartList[i] != '"') {
                    field += chartList[i];
                } else if (i + 1 < size && chartList[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    break;
                }
            }
            comma = i < size ? chartList.find(',', i + 1) : std::string::npos;
        } else {
            comma = chartList.find(',', pos);
            field = chartList.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        }
        if (field == chartKey) return true;
        if (comma == std::string::npos) return false;
        pos = comma + 1;
    }
}

bool CPlanList::ScanPlans(const std::string& chartKey)
{
    return ScanPlansIn(GetPlansFolder(), chartKey);
}

bool CPlanList::ScanPlansIn(const std::string& folder, const std::string& chartKey)
{
    return Scan<CGeoTiffPlan>(m_items, folder, "PLX", chartKey);
}

std::vector<std::string> CPlanList::FilesAtPositionOf(size_t index) const
{
    return FilesAt(m_items, index);
}

bool CPhotoList::ScanPhotos(const std::string& chartKey)
{
    return ScanPhotosIn(GetPhotographsFolder(), chartKey);
}

bool CPhotoList::ScanPhotosIn(const std::string& folder, const std::string& chartKey)
{
    return Scan<CGeoTiffPhoto>(m_items, folder, "PTX", chartKey);
}

std::vector<std::string> CPhotoList::FilesAtPositionOf(size_t index) const
{
    return FilesAt(m_items, index);
}
