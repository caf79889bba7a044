#pragma once
// The wreck property window of the outside overlays layer: one record's values in a read-only
// two-column table.

#include <string>
#include <utility>
#include <vector>

class CDatum;
class QWidget;
struct WreckDef;

// The rows shown: name, kind, position (and grid position with a datum grid), depth, state,
// category, dates, country and the record's texts that are not empty.
std::vector<std::pair<std::string, std::string>> WreckPropertyRows(const WreckDef& record, CDatum* datum);

// Shows the window modally over `parent`.
void DisplayWreckProperties(const WreckDef& record, CDatum* datum, QWidget* parent = nullptr);
