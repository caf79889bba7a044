// Quorl: chart navigation for the wheelhouse.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("Quorl");
    frame.show();
    return app.exec();
}
