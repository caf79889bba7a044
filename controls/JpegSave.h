#pragma once
// Saving a drawing as a JPEG picture (the screen snapshots of a chart window).
#include <QString>

class QImage;
class QWidget;

// Writes the area (0, 0, width, height) of an image as a JPEG file with the encoder's default
// quality. The file is replaced whole or not at all. False when nothing could be written (an
// empty area, no encoder, or the file could not be saved).
[[nodiscard]] bool SaveDCAsJpeg(const QString& path, const QImage& source, int width, int height);
// The same for what a window shows.
[[nodiscard]] bool SaveDCAsJpeg(const QString& path, QWidget* source, int width, int height);
// A whole picture the user asked for (a button's press), saved as above; a failure is said in
// one box that names the file and the system's reason. True when saved.
bool SaveJpegAskedFor(const QString& path, const QImage& picture, QWidget* parent);
