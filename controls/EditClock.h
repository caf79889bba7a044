#pragma once
// The date or time field of the planning windows, bound to a calendar record the owner keeps.
// Each change is written straight into the record (only its date, or only its time of day),
// and the parent is told with UM_EDIT_CLOCK then UM_EDIT_UPDATE.

#include "controls/BaseEdit.h"
#include "foundation/DateTime.h"

#include <QDateTimeEdit>

class CEditClock : public QDateTimeEdit {
public:
    // `timeMode`: the field edits the time of day; otherwise the date.
    explicit CEditClock(QWidget* parent = nullptr, bool timeMode = false);

    // Binds the record (not owned; it must outlive the binding), turns set-clock mode off and
    // shows the record. False without a record.
    bool SetDateTime(DateTimeDef* record);
    // Shows the bound record in the field's style. False without a record.
    bool ShowDateTime();
    // 0 "dd/MM/yyyy", 1 "dd MMM yyyy", 2 "dd MMMM yyyy", 3 "MM\dd\yyyy"; any other index is
    // stored and leaves the format as it was.
    void SetDateFormat(int style);

    bool TimeMode() const { return timeMode_; }
    void SetControlId(int id) { controlId_ = id; }
    int ControlId() const { return controlId_; }

    CMyToolTip tooltip;
    // A change would set the computer's clock. Setting the clock is not done by the program
    // (it needs the administrator); in this mode a change only posts the messages.
    bool setClockMode = false;
    DateTimeDef* record = nullptr;
    int timeStyle = 1;  // 0 "HH:mm", 1 and 2 "HH:mm:ss"
    int dateStyle = 1;

private:
    void OnDateTimeChange();

    bool timeMode_ = false;
    bool showing_ = false;
    int controlId_ = 0;
};
