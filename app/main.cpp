// Quorl: chart navigation for the wheelhouse.
#include "app/QuorlApp.h"
#include "foundation/DataFolders.h"
#include "platform/qt/Locale.h"

#include <QApplication>

// Starts the application and turns the outcome into the process's exit code: Run's result, or
// ExitInstance's when InitInstance fails. The QApplication is made first, so it outlives the
// CQuorlApp.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::qt::PinNumberAndTimeLocale();
    SetProgramPathForSettings(QCoreApplication::applicationFilePath().toStdString());

    CQuorlApp quorl;
    if (!quorl.InitInstance(CQuorlApp::ConfigurationFromArguments(QCoreApplication::arguments())))
        return quorl.ExitInstance();
    return quorl.Run();
}
