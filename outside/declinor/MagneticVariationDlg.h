#pragma once
// The Declinor library's magnetic variation dialog: the model in use and the variation it gives
// at a position and date the user types.
class CMagVar;
class QWidget;

// Modal; true when closed with OK.
bool DoMagneticVariationDlg(CMagVar& magVar, QWidget* parent);
