/*
 * Keeps the caption as the window title, which AddPage() reads once for the tab text, so later
 * title changes do not reach the tab.
 */
#include "controls/ColourPropertyPage.h"

CColourPropertyPage::CColourPropertyPage(const QString& caption, QWidget* parent, int templateId)
    : QWidget(parent), templateId_(templateId), look_(this, ColourLookKind::kWindow)
{
    setWindowTitle(caption);
}
