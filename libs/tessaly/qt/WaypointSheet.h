/*
 * Declares three property pages that work on one waypoint owned by the caller, which has to
 * outlive them. A page takes its values from the waypoint when constructed and writes changes back
 * through its signal handlers. OnKillActive is the last step: it stores what a field with the
 * focus has not reported yet. The pages have no undo, so a caller that offers Cancel must restore
 * the waypoint itself. The accessors hand out the child widgets without giving up ownership.
 */
#pragma once
// The waypoint property sheet's pages: "General" (name, position in latitude and longitude and,
// with a grid, easting and northing, symbol, symbol size and label mode), "Arrival" (the
// arrival alarm circle: radius, colour, thickness and line style) and "Description". Each
// edits the waypoint in place as a field is left or an entry picked.

#include <memory>

#include "controls/ColourPropertyPage.h"
#include "libs/tessaly/GridPositionEditing.h"
#include "libs/tessaly/Waypoint.h"

class CColourPickerComboBoxEx;
class CDatum;
class CDisplayModeComboBox;
class CEditDouble;
class CEditLat;
class CEditLon;
class CLineStyleComboBoxEx;
class CLineWidthComboBox;
class CSymbolSizeComboBox;
class CWaypointSymbolButton;
class CWaypointSymbolLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace platform::qt {
class MessageMap;
}

namespace tessaly {

// Keeps two views of one position, angles and grid, in step. An edit in either goes to m_position,
// after which ShowPosition refreshes both.
class CWptGeneralPP : public CColourPropertyPage {
public:
    // symbolSize may be null, and picks of a size are then dropped; otherwise it must stay valid
    // as long as the page, which writes through it.
    CWptGeneralPP(CWaypoint* waypoint, bool positionFixed, bool allPages, int* symbolSize, CDatum* datum = nullptr);
    // Defined in the .cpp because MessageMap is only declared here, and destroying the unique_ptr
    // needs the complete type.
    ~CWptGeneralPP() override;
    bool OnKillActive() override;

    QLineEdit* NameEdit() const { return m_name; }
    CEditLat* LatitudeEdit() const { return m_latitude; }
    CEditLon* LongitudeEdit() const { return m_longitude; }
    CEditDouble* EastingEdit() const { return m_easting; }
    CEditDouble* NorthingEdit() const { return m_northing; }
    CSymbolSizeComboBox* SizeBox() const { return m_size; }
    CDisplayModeComboBox* LabelBox() const { return m_label; }
    CWaypointSymbolButton* SymbolButton() const { return m_symbol; }
    CWaypointSymbolLabel* SymbolLabel() const { return m_symbolName; }
    QLabel* SpheroidText() const { return m_spheroid; }
    QLabel* GridText() const { return m_gridLabel; }

    // These handlers may be called at any time: each returns at once if its field still holds the
    // value last shown.
    void OnLatitudeLeft();
    void OnLongitudeLeft();
    void OnGridLeft();
    void OnSymbolPicked(int symbol);

private:
    void ShowPosition();

    CWaypoint* m_waypoint;
    int* m_symbolSize;
    GridPositionEditing m_position;
    QLineEdit* m_name = nullptr;                  // 1018
    CEditLat* m_latitude = nullptr;               // 1019
    CEditLon* m_longitude = nullptr;              // 1020
    QLabel* m_spheroid = nullptr;                 // 7401
    QLabel* m_gridLabel = nullptr;                // 7402
    CEditDouble* m_easting = nullptr;             // 7399
    CEditDouble* m_northing = nullptr;            // 7400
    CWaypointSymbolButton* m_symbol = nullptr;    // 1001
    CWaypointSymbolLabel* m_symbolName = nullptr; // 1031
    CSymbolSizeComboBox* m_size = nullptr;        // 7452
    CDisplayModeComboBox* m_label = nullptr;      // 1006
    // What the controls gave back after the last ShowPosition. They are the reference for noticing
    // an edit, not the waypoint's exact position.
    double m_shownLatitude = 0.0;
    double m_shownLongitude = 0.0;
    double m_shownEasting = 0.0;
    double m_shownNorthing = 0.0;
    std::unique_ptr<platform::qt::MessageMap> m_messages;
};

// Edits the waypoint's range ring settings, which serve as the arrival alarm circle.
class CWptArrivalRadiusPP : public CColourPropertyPage {
public:
    explicit CWptArrivalRadiusPP(CWaypoint* waypoint);
    bool OnKillActive() override;

    QCheckBox* ShowCheck() const { return m_show; }
    CEditDouble* RadiusEdit() const { return m_radius; }
    CColourPickerComboBoxEx* ColourBox() const { return m_colour; }
    CLineWidthComboBox* WidthBox() const { return m_width; }
    CLineStyleComboBoxEx* StyleBox() const { return m_style; }
    QLabel* StyleText() const { return m_styleText; }

    void OnRadiusLeft();

private:
    // Shows the line style and its label for a line width of 1 and hides them for other widths.
    void ShowStyle();

    CWaypoint* m_waypoint;
    QCheckBox* m_show = nullptr;              // 1033
    CEditDouble* m_radius = nullptr;          // 1017
    CColourPickerComboBoxEx* m_colour = nullptr;  // 7439
    CLineWidthComboBox* m_width = nullptr;    // 7410
    CLineStyleComboBoxEx* m_style = nullptr;  // 7445
    QLabel* m_styleText = nullptr;            // 7446
    // The radius as last read from the field; it may be CEditDouble::kNoValue after an unreadable
    // entry, while the waypoint then holds 0.
    double m_shownRadius = 0.0;
};

// Needs no record of a shown value: the whole text is stored again at each change.
class CWptDescriptionPP : public CColourPropertyPage {
public:
    explicit CWptDescriptionPP(CWaypoint* waypoint);
    bool OnKillActive() override;

    QPlainTextEdit* Edit() const { return m_text; }

private:
    CWaypoint* m_waypoint;
    QPlainTextEdit* m_text = nullptr;  // 1009
};

}  // namespace tessaly
