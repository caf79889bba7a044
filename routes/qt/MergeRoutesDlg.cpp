/*
 * Lets the user pick a base route and a route to append, and merges them. Each combo box passes
 * its index to the model, and the labels, the append list and the Merge button are then refreshed
 * from the model, which holds the state. OnMerge runs the merge, reports a failed save and closes
 * the dialog; the free function at the end shows the dialog and redraws after an accepted one.
 */
#include "routes/qt/MergeRoutesDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "platform/qt/Text1252.h"
#include "routes/qt/WaypointMessages.h"
#include "routes/DatabaseLimits.h"
#include "routes/DatabaseSaves.h"

namespace {

void Fill(QComboBox* combo, const std::vector<std::string>& texts, int selection)
{
    // Clearing and refilling would otherwise emit currentIndexChanged with passing values such as
    // -1, and the handlers would overwrite the model's selection with them.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& text : texts)
        combo->addItem(platform::qt::FromWindows1252(text));
    combo->setCurrentIndex(selection);
}

}  // namespace

CMergeRoutesDlg::CMergeRoutesDlg(CRouteList& routes, QWidget* parent)
    : CColourDialogEx(parent, MergeRoutesDialogModel::kTemplateId), model_(routes)
{
    setWindowTitle(QStringLiteral("Merge Routes"));
    baseDatabase_ = new QLabel(platform::qt::FromWindows1252(model_.BaseDatabase()), this);
    databases_ = new QComboBox(this);
    baseRoutes_ = new QComboBox(this);
    appendRoutes_ = new QComboBox(this);
    baseCount_ = new QLabel(this);
    appendCount_ = new QLabel(this);
    merge_ = new CColourButton(QStringLiteral("Merge"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Base Route"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Route to Append"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Database"), this), 1, 0);
    grid->addWidget(baseDatabase_, 1, 1);
    grid->addWidget(databases_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Route"), this), 2, 0);
    grid->addWidget(baseRoutes_, 2, 1);
    grid->addWidget(appendRoutes_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Waypoints"), this), 3, 0);
    grid->addWidget(baseCount_, 3, 1);
    grid->addWidget(appendCount_, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(merge_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Filled from the model before the handlers are connected, so that opening the dialog selects
    // nothing anew.
    Fill(baseRoutes_, model_.BaseRoutes(), model_.BaseSelection());
    Fill(databases_, model_.Databases(), model_.DatabaseSelection());
    FillAppendRoutes();

    connect(baseRoutes_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.SelectBase(index);
        UpdateCounts();
    });
    // Another database brings other routes to append, so that list is rebuilt, not just the
    // counts.
    connect(databases_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.SelectDatabase(index);
        FillAppendRoutes();
    });
    connect(appendRoutes_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.SelectAppend(index);
        UpdateCounts();
    });
    connect(merge_, &QPushButton::clicked, this, &CMergeRoutesDlg::OnMerge);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CMergeRoutesDlg::FillAppendRoutes()
{
    Fill(appendRoutes_, model_.AppendRoutes(), model_.AppendSelection());
    // Fill keeps the combo box silent, so the handler that would update the counts does not run
    // and they are refreshed here.
    UpdateCounts();
}

void CMergeRoutesDlg::UpdateCounts()
{
    baseCount_->setText(platform::qt::FromWindows1252(model_.BasePointCount()));
    appendCount_->setText(platform::qt::FromWindows1252(model_.AppendPointCount()));
    merge_->setVisible(model_.MergeVisible());
}

void CMergeRoutesDlg::OnMerge()
{
    // This method is public and can be called while the button is hidden.
    if (!model_.MergeVisible())
        return;
    // The points are appended in memory either way (so the dialog ends, and a second Merge
    // cannot append them twice); a database that was not saved is said so, by its file and why.
    const std::string path = model_.DatabasePath();
    std::string reason;
    // The reason is tested first, so a failed write gets the fuller message and a negative result
    // without a reason the general one; the two never both appear.
    if (const int result = WriteNotingReason(path, [this] { return model_.Merge(); }, reason); !reason.empty())
        SayDatabaseNotWritten(routes::kRouteDatabase.name, path, reason,
                              "The merged route is shown until the program closes, but the file keeps what it held.",
                              this);
    else if (result < 0)
        ReportDatabaseResult(result, path, this);
    accept();
}

int OnMergeRoutes(CRouteList& routes, const std::function<void()>& redraw, QWidget* parent)
{
    CMergeRoutesDlg dialog(routes, parent);
    const int result = dialog.exec();
    // Also reached when the save failed, because OnMerge accepts then too and the routes in memory
    // have changed. An empty redraw is skipped.
    if (result == QDialog::Accepted && redraw)
        redraw();
    return result;
}
