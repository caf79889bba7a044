#pragma once
// The AIS library's safety-message pane: the last safety-related message received (types 12
// and 14), who sent it, to whom, when, and its text.

#include "instruments/AisReport.h"

#include <QWidget>

#include <string>

class QLabel;

// "Safety message from <MMSI> to <MMSI>" (addressed, type 12) or "Safety broadcast from
// <MMSI>" (type 14), then the local date and time of reception, then the text.
std::string SafetyMessageText(const SafetyMessageDef& message);

class CSafetyMessagePane : public QWidget {
    Q_OBJECT
public:
    explicit CSafetyMessagePane(QWidget* parent = nullptr);
    void SetMessage(const SafetyMessageDef& message);
    QString Text() const;

private:
    QLabel* label_;
};
