#pragma once
// The dialog managing the two fishing-plotter data sets: the file of each, its categories with
// their counts and check boxes, removal, and the information icons.
//
// A new file is imported at once on the set's worker; OK, Cancel and the set's buttons are
// disabled until the result has arrived and been added, so the dialog never ends while an
// import it started still runs.

#include <QDialog>
#include <array>
#include <memory>

#include "overlays/Olex.h"
#include "overlays/OlexImport.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace platform::qt {
class MessageMap;
class QObjectMessagePort;
}  // namespace platform::qt

class COlexDlg : public QDialog {
public:
    enum Set { kFishSafe = 0, kKisOrca = 1 };

    COlexDlg(COlex& fishSafe, COlex& kisOrca, QWidget* parent = nullptr);
    ~COlexDlg() override;

    // Imports the file into the set, as choosing it does; false (with the warning "Requires a
    // file name") for an empty path.
    bool ImportFile(Set set, const QString& path);
    void Remove(Set set);
    bool IsImporting() const { return running_ >= 0; }

    // The category lists of a set (four each) and what they show.
    QTreeWidget* List(Set set, int index) const { return sets_[set].lists[index]; }
    QCheckBox* ShowInfoBox() const { return showInfo_; }

    void accept() override;
    void reject() override;

private:
    struct SetControls {
        COlex* olex = nullptr;
        int rowsPerList = 10;
        QLabel* title = nullptr;
        QLabel* path = nullptr;
        QPushButton* select = nullptr;
        QPushButton* remove = nullptr;
        std::array<QTreeWidget*, 4> lists{};
        QProgressBar* progress = nullptr;
    };

    QWidget* BuildSet(Set set, const QString& heading, const QString& group);
    void FillLists(Set set);
    void ChooseFile(Set set);
    void SetBusy(bool busy);
    std::intptr_t OnProgress(const platform::RegisteredMessage& message);

    std::array<SetControls, 2> sets_;
    QCheckBox* showInfo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int running_ = -1;
    COlexThread worker_;
    std::unique_ptr<platform::qt::QObjectMessagePort> port_;
    platform::qt::MessageMap* messages_ = nullptr;
};
