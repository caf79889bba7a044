#pragma once
// The application's main window, for the parts that must reach it without being given it (a
// chart document tells it to lay itself out again after opening a chart).

class QWidget;

// The main frame registers itself when it is made; the registration ends when it is destroyed.
void SetMainWindow(QWidget* window);
// The registered main window; without one, the first top-level main window of the application
// (a QMainWindow); null when there is none.
QWidget* GetMainWindow();
