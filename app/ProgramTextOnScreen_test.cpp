// The demo voyage through the frame, with each AIS target chosen in turn: no text a pane, a
// console row, a list cell, a label or a window shows holds a character the program's
// Windows-1252 text could not give (the bearing's degree sign among them).
#include "app/DemoFrameTestSupport.h"
#include "app/FrameMonitors.h"
#include "outside/aislib/AisPanes.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/zivav/LargePanes.h"
#include "tests/support/EventWait.h"
#include "tools/demo-feed/DemoVoyage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr QChar kReplacement(0xFFFD);

// Every text of a model: each cell of every row, the children's too.
void ModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, std::vector<QString>& texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            texts.push_back(model.data(index, Qt::DisplayRole).toString());
            if (column == 0) ModelTexts(model, index, texts);
        }
}

// What the program's windows show as text: titles, labels, buttons, fields, list and grid
// cells, the left-right indicator's caption.
std::vector<QString> ShownTexts()
{
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        texts.push_back(widget->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(widget)) texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts.push_back(button->text());
        if (auto* field = qobject_cast<QLineEdit*>(widget)) texts.push_back(field->text());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            ModelTexts(*view->model(), {}, texts);
        if (auto* indicator = dynamic_cast<CLeftRightIndicatorView*>(widget)) texts.push_back(indicator->Caption());
    }
    return texts;
}

// The demo feed's lines of its first `seconds` seconds, one group a second (each second
// begins with the own vessel's GGA), without their checksums and line ends.
std::vector<std::vector<std::string>> DemoSeconds(int seconds)
{
    std::vector<std::vector<std::string>> groups;
    std::istringstream log(MakeDemoVoyageLog(DefaultDemoVoyage()));
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("$GPGGA", 0) == 0) {
            if (static_cast<int>(groups.size()) == seconds) break;
            groups.emplace_back();
        }
        if (groups.empty()) continue;
        groups.back().push_back(line.substr(0, line.find('*')));
    }
    return groups;
}

TEST(ProgramTextOnScreen, TheDemoVoyageShowsNoReplacementCharacter)
{
    DemoFrame demo("SOLENT");
    CMainFrame& frame = *demo;
    // Every static report has come once within the first minute.
    const std::vector<std::vector<std::string>> seconds = DemoSeconds(80);
    for (int s = 0; s < 70; ++s) ReceiveSentences(frame, seconds[static_cast<std::size_t>(s)]);

    CFrameMonitors* monitors = frame.GetMonitors();
    ASSERT_NE(monitors, nullptr);
    CAisTargetsPane* targets = monitors->AisTargets();
    ASSERT_NE(targets, nullptr);
    ASSERT_GE(targets->rowCount(), 2);
    CLargeAisPane* large = monitors->LargeAis();
    ASSERT_NE(large, nullptr);
    // The user chooses each target in the targets pane; the next second shows it everywhere.
    int checked = 0;
    for (int row = 0; row < targets->rowCount(); ++row) {
        emit targets->cellDoubleClicked(row, 0);
        // A row shows what its target's last report was measured at. The targets are measured
        // from the latest fix once a turn, less often while measuring takes long (a busy
        // machine): a target first heard just before has its bearing shown with its next
        // report. The demo's seconds go on until it comes (every target reports within ten).
        const auto bearingShown = [&] {
            return targets->CellText(row, CAisTargetsPane::kBearing).endsWith(QChar(0xB0));
        };
        for (int s = 0; s < 10 && (s == 0 || !bearingShown()); ++s) {
            ReceiveSentences(frame, seconds[static_cast<std::size_t>(70 + (row + s) % 10)]);
            ProcessEventsUntil(bearingShown, 1000);
        }
        for (const QString& text : ShownTexts()) {
            EXPECT_FALSE(text.contains(kReplacement)) << text.toStdString();
            ++checked;
        }
        // The bearing is there to be read, with its degree sign.
        const QString bearing = targets->CellText(row, CAisTargetsPane::kBearing);
        EXPECT_TRUE(bearing.endsWith(QChar(0xB0))) << bearing.toStdString();
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
