// infopictures FOLDER: writes G1.TIF to G8.TIF into FOLDER.
// infopictures --logo FILE: writes the program's logo as a PNG picture.
#include "tools/info-pictures/InformationPictures.h"
#include "tools/info-pictures/ProgramLogo.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists.
    const bool logo = argc == 3 && std::strcmp(argv[1], "--logo") == 0;
    if (argc != 2 && !logo) {
        std::fprintf(stderr, "usage: infopictures FOLDER | infopictures --logo FILE\n");
        return 2;
    }
    // Must exist before anything is drawn, since Qt's fonts depend on it.
    QGuiApplication application(argc, argv);
    if (logo) {
        // The format is named, so the file's extension doesn't decide it.
        if (!DrawProgramLogo().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "infopictures: %s could not be written\n", argv[2]);
            return 1;
        }
        return 0;
    }
    const std::string folder = argv[1];
    for (int number = 1; number <= kInformationPictureCount; ++number) {
        const std::string path = folder + "/G" + std::to_string(number) + ".TIF";
        // The first failure ends the run; pictures already written stay in the folder.
        if (!WriteTiff(DrawInformationPicture(number), path)) {
            std::fprintf(stderr, "infopictures: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
