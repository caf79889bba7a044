/*
 * Builds a list whose item rows take the look's colours too, through kList.
 */
#include "controls/ColourListBox.h"

CColourListBox::CColourListBox(QWidget* parent) : QListWidget(parent), look_(this, ColourLookKind::kList)
{
}
