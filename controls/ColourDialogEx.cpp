/*
 * Gives a dialog its day look during construction, before a derived constructor adds controls.
 */
#include "controls/ColourDialogEx.h"

CColourDialogEx::CColourDialogEx(QWidget* parent, int templateId)
    : QDialog(parent), templateId_(templateId), look_(this, ColourLookKind::kWindow)
{
}
