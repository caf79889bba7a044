#pragma once
// A read-only table window of property rows: rows of texts under
// optional column headers, with an OK button, shown modally.

#include <string>
#include <vector>

class CDatum;
class QWidget;
struct tagXY;

using PropertyRow = std::vector<std::string>;

// Texts in Windows-1252. An empty `headers` hides the header row.
void ShowPropertyTable(const std::string& title, const PropertyRow& headers, const std::vector<PropertyRow>& rows,
                       QWidget* parent = nullptr);

// The latitude and longitude of a position (radians) in degrees and minutes, then its easting
// and northing when the datum has a grid.
PropertyRow PositionTexts(const tagXY& position, CDatum* datum);
