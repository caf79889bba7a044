#pragma once
// The Image library's picture preview: a modal window showing one picture file with a title.
// A file that is missing or cannot be read is reported here, not by the caller.
#include <functional>
#include <string>

#include <QImage>

class QWidget;

// True when the picture was shown. `flag` is kept for callers; it changes nothing here.
bool DoImagePreview(const std::string& path, const std::string& title, bool flag, QWidget* parent = nullptr);

// The reader tried for files that Qt's own image readers cannot decode (the host's TIFF reader
// for its plan and photograph files); none by default.
void SetImagePreviewFallbackReader(std::function<QImage(const std::string& path)> reader);
