#pragma once
// What the casualty dialogs do, free of widgets: one casualty edited in place (name, type,
// reported position by latitude and longitude or by grid, use of the tides, a new report time)
// with the texts its predicted drift shows, and the list of all casualties with its rows and
// its add, edit and delete steps. Name, type, position and use of the tides take effect at
// once; the comment only when the casualty is accepted.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "tides/Casualty.h"

class CDatum;

// What an accepted casualty puts in the logbook: its reported position, the stream when it
// drifts with the tides, and its comment.
struct CasualtyLogEntry {
    tagXY position;
    bool withStream = false;
    double streamSet = 0.0;   // degrees
    double streamRate = 0.0;  // m/s
    std::string comment;
};
// Writes one entry while the logbook records; the logbook's owner supplies it.
using CasualtyLogger = std::function<void(const CasualtyLogEntry&)>;

// The texts of the predicted position; every one "N/A" while the tides are not used.
struct CasualtyPredictionTexts {
    std::string updateDate, updateTime, sinceReported;
    std::string latitude, longitude, easting, northing;
    std::string drift;  // the stream rate in the user's speed unit
    std::string set;    // the stream set in whole degrees
};

inline constexpr double kKnotsPerMetrePerSecond = 1.9438444924406046;
inline constexpr const char* kNotAvailableText = "N/A";

// True when the datum has a grid: every datum type but -1 (geographical positions only).
bool DatumHasGrid(const CDatum* datum);

class CCasualtyEditor {
public:
    // `clock` gives the program clock (seconds) for new report times.
    CCasualtyEditor(CCasualty& list, CDatum* datum, std::size_t index, bool mayDelete, std::function<double()> clock);

    // On opening: a casualty without a name is named after the caption.
    void Open();
    // "Casulty %d" of the 1-based index (as earlier versions spelt it).
    std::string Caption() const;
    bool ShowsDelete() const { return mayDelete_; }
    bool HasGrid() const { return DatumHasGrid(datum_); }
    std::string EllipsoidName() const;
    std::string GridName() const;

    CCasualty& List() { return list_; }
    CasualtyDef& Casualty() { return list_.casualties[index_]; }
    const CasualtyDef& Casualty() const { return list_.casualties[index_]; }

    void SetName(const std::string& name) { Casualty().name = name; }
    void SetType(int type) { Casualty().type = type; }
    void SetUseTides(bool useTides) { Casualty().useTides = useTides; }
    // A latitude or longitude (radians) that differs from the stored one reports the casualty
    // anew there: new report time, the drift started again. False when nothing changed.
    bool SetLatitude(double latitude);
    bool SetLongitude(double longitude);
    // The same from an easting and northing of the datum's grid; false without a grid or where
    // the grid has no position.
    bool SetGridPosition(double easting, double northing);
    // The reported position in the datum's grid; (0, 0) without one.
    tagXY ReportedGridPosition() const;
    // Report, drift and update time become now; the drift track is emptied.
    void UpdateTime();

    // OK is offered only for a casualty with a name and a reported position.
    bool IsOkVisible() const;
    std::string ReportDateText() const;
    std::string ReportTimeText() const;
    CasualtyPredictionTexts PredictionTexts() const;

    // Delete closes the dialog as cancelled with the deleted flag set.
    void Delete() { deleted_ = true; }
    bool Deleted() const { return deleted_; }
    // OK: false (closed as cancelled) without a name or position. Otherwise the comment is
    // stored, the display settings saved, the logbook given its entry, and true.
    bool Accept(const std::string& comment, const CasualtyLogger& log);

private:
    bool Report(const tagXY& position);

    CCasualty& list_;
    CDatum* datum_;
    std::size_t index_;
    bool mayDelete_;
    bool deleted_ = false;
    std::function<double()> clock_;
};

class CCasualtyListEditor {
public:
    CCasualtyListEditor(CCasualty& list, CDatum* datum, std::function<double()> clock);

    // "Name", "Latitude", "Longitude", with a grid "Easting" and "Northing", then "Comment".
    std::vector<std::string> Columns() const;
    // One row per casualty in list order, in the columns' order.
    std::vector<std::vector<std::string>> Rows() const;

    // A reset casualty appended for the dialog; its index.
    std::size_t Add();
    // After the dialog on an added casualty: kept (settings saved) when accepted, else removed.
    void FinishAdd(std::size_t index, bool accepted);
    // After the dialog on an existing casualty: settings saved when accepted; removed when the
    // dialog was cancelled by Delete.
    void FinishEdit(std::size_t index, bool accepted, bool deleted);
    void Remove(std::size_t index);
    // The title of an item's context menu, "Casaulty %d" of the 1-based index.
    static std::string MenuTitle(std::size_t index);

    CCasualty& List() { return list_; }
    CDatum* Datum() const { return datum_; }
    const std::function<double()>& Clock() const { return clock_; }

private:
    CCasualty& list_;
    CDatum* datum_;
    std::function<double()> clock_;
};
