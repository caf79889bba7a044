#pragma once
// The Notice to Mariners window: one notice with its number, year, heading, subject, source
// and text. It is modeless; closing it only hides it, and Update may be called any number of
// times.

#include "controls/ColourDialogEx.h"
#include "libs/duzoduzoz/Export.h"
#include "libs/duzoduzoz/NoticeToMariners.h"

#include <map>

class QLabel;
class QPlainTextEdit;

namespace duzoduzoz {

class DUZODUZOZ_EXPORT CNtmDisplay : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 13102;
    // Control numbers of the fields.
    enum : int {
        kNumber = 1018, kYear = 1019, kPart1 = 1020, kSource = 1021, kPart3 = 1022, kText = 1023,
        kPart2 = 1024, kSubject = 1025,
    };

    explicit CNtmDisplay(QWidget* parent = nullptr);
    ~CNtmDisplay() override;

    // Makes it a modeless window of `parent`; nonzero when made.
    int Create(QWidget* parent);
    // Shows the notice; the caption names position `index` of the notice when it has one.
    void Update(const NtMDef* notice, int index);

    // The text of a field by its control number.
    QString FieldText(int id) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::map<int, QLabel*> fields_;
    QPlainTextEdit* text_;
};

}  // namespace duzoduzoz
