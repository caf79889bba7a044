#pragma once
// The keys of the main frame's tool-bar commands belong to the frame: a button's key works
// whether its bar is shown or hidden (by the View menu, by the program mode, or by the layout
// restored at start), and the button's tip names the key, as a menu entry shows it.

#include <QObject>

class QAction;
class QMainWindow;
class QToolBar;

// Watches one tool bar of the frame: every action with a key, when added to the bar or when its
// key or text changes, is bound to the frame as well and its tip becomes "Text (Key)".
// Install it on a bar before its actions are added.
void KeepToolBarKeysOnFrame(QMainWindow& frame, QToolBar& bar);

// The tip a command with a key shows: its text without the menu marks, then the key as Qt
// writes it on this platform; the bare text without a key.
QString CommandTipWithKey(const QAction& action);
