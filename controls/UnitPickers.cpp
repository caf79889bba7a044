/*
 * Fills combo boxes with fixed names or port names and translates between entry index and stored
 * value. The lists are added only while a box is empty, so selecting again is cheap and keeps the
 * entries. Entry order carries meaning: the distance index is itself the unit number, while line
 * widths and ports are mapped. The port picker reads its selection back by name from the port
 * table.
 */
#include "controls/UnitPickers.h"

#include "controls/PortTable.h"
#include "foundation/AngleText.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"

#include <QStringList>

namespace {

// Adding the first name selects entry 0, so callers set their index after this.
void FillOnce(QComboBox& box, std::initializer_list<const char*> names)
{
    if (box.count() != 0)
        return;
    for (const char* name : names)
        box.addItem(QString::fromLatin1(name));
}

}  // namespace

CDistanceComboBox::CDistanceComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt sends activated only for a user's choice, so the setCurrentIndex in Fill does not store
    // the unit again.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelEndOk(); });
}

void CDistanceComboBox::Fill()
{
    FillOnce(*this, {"Nautical Miles", "Statute Miles", "Kilometres", "Metres"});
    setCurrentIndex(GetDistanceUnit());
}

bool CDistanceComboBox::OnSelEndOk()
{
    const int unit = currentIndex();
    // An index of -1 means nothing is selected.
    if (unit < 0 || unit > 3)
        return false;
    return SetDistanceUnit(unit);
}

void CDisplayModeComboBox::SelectMode(int index)
{
    const bool gridded = datum && datum->GetDatumType() != -1;
    // The entry count tells which list is loaded, so a changed datum kind empties the box for
    // refilling. With no datum a filled list is left as it is.
    if (datum && count() != (gridded ? 8 : 4))
        clear();
    if (count() == 0) {
        if (gridded)
            FillOnce(*this, {"No Label", "Name Only", "Geographical Position Only", "Name and Geographical Position",
                             "Grid Position Only", "Name and Grid Position", "Geog and Grid Position",
                             "Name, Geog and Grid Position"});
        else
            FillOnce(*this, {"No Label", "Name Only", "Position Only", "Name and Position"});
    }
    setCurrentIndex(index);
}

void CSymbolSizeComboBox::SelectSize(int index)
{
    FillOnce(*this, {"Very Small", "Small", "Medium", "Large", "Extra Large"});
    setCurrentIndex(index);
}

void CLineWidthComboBox::SelectWidth(int width)
{
    FillOnce(*this, {"Thin", "Medium", "Thick"});
    // A width of 3 selects "Thin" and so reads back from GetWidth as 1.
    setCurrentIndex(width == 2 ? 1 : width == 4 ? 2 : 0);
}

int CLineWidthComboBox::GetWidth() const
{
    switch (currentIndex()) {
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 1;
    }
}

int CUKLocationComboBox::SelectNearest(double latitude, double longitude)
{
    const int nearest = NearestUkPort(latitude, longitude);
    if (count() == 0) {
        for (const PortRow& port : UkPorts())
            addItem(QString::fromLatin1(port.name));
    }
    // The entry is looked up by exact name, so the result does not depend on the box and the table
    // having the same order.
    const int found = nearest < 0 ? -1 : findText(QString::fromLatin1(UkPorts()[static_cast<std::size_t>(nearest)].name),
                                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no nearest port or no matching name, the first entry is selected.
    setCurrentIndex(found < 0 ? 0 : found);
    return currentIndex();
}

// Both outputs are written only on success. Longitude comes first here, while SelectNearest takes
// latitude first; swapping them would still compile.
bool CUKLocationComboBox::GetPosition(double& longitude, double& latitude) const
{
    // The exact name: "Wick" must not find "Berwick".
    const int row = FindUkPort(currentText().toLatin1().toStdString());
    if (row < 0)
        return false;
    const PortRow& port = UkPorts()[static_cast<std::size_t>(row)];
    if (!UkPortHasPosition(port))
        return false;  // the fields keep what they hold rather than take a guessed position
    // The table holds degrees, and callers get radians: 180 degrees becomes about 3.14159.
    longitude = port.longitude * kRadiansPerDegree;
    latitude = port.latitude * kRadiansPerDegree;
    return true;
}

std::string CUKLocationComboBox::MissingPositionText() const
{
    const int row = FindUkPort(currentText().toLatin1().toStdString());
    // An unknown name gives no text, so an empty result does not prove that GetPosition will
    // succeed.
    if (row < 0 || UkPortHasPosition(UkPorts()[static_cast<std::size_t>(row)]))
        return {};
    return std::string("No position is known for ") + UkPorts()[static_cast<std::size_t>(row)].name + ".";
}
