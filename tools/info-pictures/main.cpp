// infopictures FOLDER: writes G1.TIF to G8.TIF into FOLDER.
#include "tools/info-pictures/InformationPictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: infopictures FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::string folder = argv[1];
    for (int number = 1; number <= kInformationPictureCount; ++number) {
        const std::string path = folder + "/G" + std::to_string(number) + ".TIF";
        if (!WriteTiff(DrawInformationPicture(number), path)) {
            std::fprintf(stderr, "infopictures: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
