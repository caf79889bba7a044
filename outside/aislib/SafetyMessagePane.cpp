/*
 * Turns a decoded safety message into three parts, sender, time and text, and shows them in a
 * label. Each message replaces the one before, and Text gives back what the label shows.
 */
#include "outside/aislib/SafetyMessagePane.h"

#include "foundation/DateTimeText.h"
#include "platform/qt/Text1252.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

std::string SafetyMessageText(const SafetyMessageDef& m)
{
    // The longer form takes 42 characters with two nine-digit numbers, well within the buffer.
    // %09d keeps the leading zeros of an MMSI: 2320001 reads 002320001.
    char who[96];
    // Any type other than 12 is worded as a broadcast, and its destination is not used.
    if (m.messageType == 12)
        std::snprintf(who, sizeof who, "Safety message from %09d to %09d", m.sourceMmsi, m.destinationMmsi);
    else
        std::snprintf(who, sizeof who, "Safety broadcast from %09d", m.sourceMmsi);
    return std::string(who) + "\n" + FormatDayOfYear(m.dayOfYear, m.year, DATE_DAY_MON_YEAR) + " " +
           FormatTimeOfDay(m.secondsOfDay, TIME_HH_MM_SS, false) + "\n" + m.text;
}

CSafetyMessagePane::CSafetyMessagePane(QWidget* parent) : QWidget(parent), label_(new QLabel(this))
{
    label_->setWordWrap(true);
    // Lets the user mark and copy the message.
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
}

void CSafetyMessagePane::SetMessage(const SafetyMessageDef& message)
{
    // Shown as plain text: the message comes from the radio, never markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(platform::qt::FromWindows1252(SafetyMessageText(message)));
}

QString CSafetyMessagePane::Text() const
{
    return label_->text();
}
