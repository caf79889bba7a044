#pragma once
// A check box that serves as the caption of a group box, and the showing or hiding of one
// tool-bar button.

#include <QCheckBox>

class QGroupBox;
class QToolBar;

class CGroupCheck : public QCheckBox {
public:
    explicit CGroupCheck(const QString& caption = {}, QWidget* parent = nullptr) : QCheckBox(caption, parent) {}
    // Takes the group box's caption place: the box's own title is emptied and the check box
    // sits on its top edge 10 pixels in from the left, as wide as its caption plus 25 pixels.
    // Enabling the group's controls by the check is the owner's business.
    void SetGroupBox(QWidget* groupBox);

    QWidget* groupBox = nullptr;  // not owned
};

// Shows or hides the button of a command on a tool bar; a command without a button changes
// nothing. True when a button was found.
bool UpdateToolBarButton(QToolBar* bar, QAction* command, bool hide);
