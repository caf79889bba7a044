/*
 * Builds a status bar of four fixed-width labels, caption and value in turn, and rewrites the two
 * value labels as the grid position changes. Create has to come first: until then the label
 * pointers are null, and the display calls do nothing.
 */
#include "libs/corvane/qt/CorvaneStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>

namespace corvane {

CCorvaneStatusBar::CCorvaneStatusBar() = default;

CCorvaneStatusBar::~CCorvaneStatusBar() = default;

int CCorvaneStatusBar::Create(QWidget* parent)
{
    if (!parent)
        return 0;
    if (auto* frame = qobject_cast<QMainWindow*>(parent)) {
        // The main window takes ownership of the bar here and discards a status bar it held
        // before.
        frame->setStatusBar(this);
    } else {
        setParent(parent);
        // Without a layout the place is worked out once; nothing here moves the bar when the
        // parent is resized.
        if (QLayout* layout = parent->layout())
            layout->addWidget(this);
        else
            setGeometry(0, parent->height() - sizeHint().height(), parent->width(), sizeHint().height());
    }
    struct Pane {
        int id;
        const char* text;
        int width;
    } panes[4] = {{ID_INDICATOR_ENG, " Eng: ", 50},
                  {ID_INDICATOR_ENG_VALUE, " 0.0", 100},
                  {ID_INDICATOR_NNG, " Nng: ", 50},
                  {ID_INDICATOR_NNG_VALUE, " 0.0", 100}};
    for (int i = 0; i < 4; ++i) {
        // A second call keeps the existing labels and their current texts.
        if (!m_panes[i]) {
            m_panes[i] = new QLabel(QString::fromLatin1(panes[i].text), this);
            m_panes[i]->setObjectName(QString::number(panes[i].id));
            m_panes[i]->setFixedWidth(panes[i].width);
            m_panes[i]->setFrameShape(QFrame::NoFrame);
            addPermanentWidget(m_panes[i]);
        }
    }
    // Qt hides a widget when it is given a new parent, so it has to be shown again.
    show();
    return 1;
}

void CCorvaneStatusBar::DisplayGrid(double easting, double northing)
{
    char text[64];
    if (m_panes[1]) {
        std::snprintf(text, sizeof text, "%.3lf", easting);
        m_panes[1]->setText(QString::fromLatin1(text));
    }
    if (m_panes[3]) {
        std::snprintf(text, sizeof text, "%.3lf", northing);
        m_panes[3]->setText(QString::fromLatin1(text));
    }
}

void CCorvaneStatusBar::ClearDisplay()
{
    if (m_panes[1])
        m_panes[1]->clear();
    if (m_panes[3])
        m_panes[3]->clear();
}

QString CCorvaneStatusBar::GetPaneText(int index) const
{
    if (index < 1 || index > 4 || !m_panes[index - 1])
        return {};
    return m_panes[index - 1]->text();
}

}  // namespace corvane
