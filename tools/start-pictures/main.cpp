// startpictures FOLDER: writes Start476.png, Start1029.png, Start22106.png and Start22103.png
// into FOLDER.
#include "tools/start-pictures/StartPictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startpictures FOLDER\n");
        return 2;
    }
    // Must exist before the first picture is drawn, because Qt needs it to draw the splash's text.
    QGuiApplication application(argc, argv);
    for (int number : kStartPictureNumbers) {
        const std::string path = std::string(argv[1]) + "/Start" + std::to_string(number) + ".png";
        // Saving a null image fails too, so a listed number without a case in DrawStartPicture
        // ends the run here, leaving earlier pictures written.
        if (!DrawStartPicture(number).save(QString::fromStdString(path), "PNG")) {
            std::fprintf(stderr, "startpictures: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
