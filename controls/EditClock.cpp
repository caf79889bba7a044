/*
 * Keeps a date or time field and the caller's DateTimeDef in step. ShowDateTime copies the record
 * into the widget with showing_ raised, so the change signal it causes is ignored. Any other
 * change runs OnDateTimeChange, which writes its half of the record, refreshes the derived fields
 * and posts two messages to the parent.
 */
#include "controls/EditClock.h"

#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QLocale>

namespace {

const char* const kDateFormats[] = {"dd/MM/yyyy", "dd MMM yyyy", "dd MMMM yyyy", "MM\\dd\\yyyy"};

// The id is masked to 16 bits so that a negative or large one cannot spill into the message number
// above it. With id 77 the low word is 77.
void Post(QWidget* parent, std::uint32_t message, int id)
{
    if (parent)
        platform::qt::PostRegisteredMessage(
            parent, message, (static_cast<std::uintptr_t>(message) << 16) | (static_cast<std::uint32_t>(id) & 0xFFFFu), 0);
}

}  // namespace

CEditClock::CEditClock(QWidget* parent, bool timeMode) : QDateTimeEdit(parent), timeMode_(timeMode)
{
    // Month names are English whatever the user's locale, like every date the program writes.
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The fields are the record's as they stand (the planning pages hold universal time): no
    // local summer-time gap or repeat may move them.
    setTimeSpec(Qt::UTC);
    if (timeMode_)
        setDisplayFormat(QStringLiteral("HH:mm:ss"));
    else
        setDisplayFormat(QString::fromLatin1(kDateFormats[1]));
    // Connected last, so no signal raised by the set-up above reaches OnDateTimeChange.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDateTimeChange(); });
}

bool CEditClock::SetDateTime(DateTimeDef* r)
{
    record = r;
    setClockMode = false;
    return ShowDateTime();
}

void CEditClock::SetDateFormat(int style)
{
    dateStyle = style;
    if (style >= 0 && style <= 3)
        setDisplayFormat(QString::fromLatin1(kDateFormats[style]));
}

bool CEditClock::ShowDateTime()
{
    if (!record)
        return false;
    if (timeMode_) {
        if (timeStyle == 0)
            setDisplayFormat(QStringLiteral("HH:mm"));
        else if (timeStyle == 1 || timeStyle == 2)
            setDisplayFormat(QStringLiteral("HH:mm:ss"));
    } else {
        SetDateFormat(dateStyle);
    }
    const QDateTime shown(QDate(record->year, record->month, record->day),
                          QTime(record->hour, record->minute, record->second), timeSpec());
    // A record with an impossible date, such as 30 February, also gives false, and the widget
    // keeps its previous value.
    if (!shown.isValid())
        return false;
    // setDateTime emits dateTimeChanged before it returns. Without the flag, showing a time would
    // zero the record's milliseconds and post messages.
    showing_ = true;
    setDateTime(shown);
    showing_ = false;
    return true;
}

void CEditClock::OnDateTimeChange()
{
    if (showing_)
        return;
    const QDateTime picked = dateTime();
    if (!setClockMode && record) {
        if (timeMode_) {
            record->hour = picked.time().hour();
            record->minute = picked.time().minute();
            record->second = picked.time().second();
            record->millisecond = 0;
        } else {
            record->day = picked.date().day();
            record->month = picked.date().month();
            record->year = picked.date().year();
        }
        // Runs before the posts, so the parent finds the derived fields matching the new date or
        // time.
        record->ComputeDerived();
    }
    Post(parentWidget(), UM_EDIT_CLOCK, controlId_);
    Post(parentWidget(), UM_EDIT_UPDATE, controlId_);
}
