/*
 * Presents a chart's plans in two ways, both starting from the list that BuildChartPlanList fills.
 * ShowChartPlans opens a sheet whose pages each paint one plan's rectangle of the chart image.
 * GetChartPlanNo opens the selector only when PlanNumberWithoutChoice has no answer, and the
 * selector turns the highlighted row into a position counted from 1, with 0 for no choice. The
 * pages keep the chart pointer and not a copy, so the chart must outlive the sheet.
 */
#include "libs/duzoduzoz/qt/ChartPlanDialogs.h"

#include "controls/ColourButton.h"
#include "controls/ColourListBox.h"
#include "controls/ColourPropertySheet.h"
#include "libs/duzoduzoz/qt/ChartImage.h"
#include "platform/qt/Text1252.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>

namespace duzoduzoz {

QString PlansCaption(const std::string& number)
{
    return QStringLiteral("Plans on Chart ") + platform::qt::FromWindows1252(number);
}

CPlanPP::CPlanPP(CArcsChart* chart, const ARCS_PlanDef& plan, QWidget* parent)
    : CColourPropertyPage(platform::qt::FromWindows1252(plan.Name), parent, kTemplateId), chart_(chart), plan_(plan)
{
    setMinimumSize(300, 200);
}

void CPlanPP::OnSetActive() { update(); }

void CPlanPP::paintEvent(QPaintEvent* event)
{
    // The base page paints first so that the chart piece lies on top of its background; without a
    // chart only that background is seen.
    CColourPropertyPage::paintEvent(event);
    if (!chart_) return;
    QPainter painter(this);
    DrawChartRectangle(*chart_, painter, rect(), plan_.Left, plan_.Top, plan_.Right, plan_.Bottom);
}

CPlanSelectDlg::CPlanSelectDlg(const CArcsChart* chart, const ArcsPlanArray& plans, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId)
{
    // The length is bounded by the field, so a number that fills it without a closing zero is not
    // read past its end. A null chart gives an empty number.
    const std::string number =
        chart ? std::string(chart->ChartNumber, strnlen(chart->ChartNumber, sizeof chart->ChartNumber)) : std::string();
    setWindowTitle(PlansCaption(number));
    auto* layout = new QVBoxLayout(this);
    list_ = new CColourListBox(this);
    list_->setStyleSheet(QStringLiteral("QListWidget { background-color: #555555; }"));
    for (const ARCS_PlanDef& plan : plans) list_->addItem(platform::qt::FromWindows1252(plan.Name));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    ok_ = new CColourButton(QStringLiteral("OK"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ok_->hide();
    connect(list_, &QListWidget::itemSelectionChanged, this, &CPlanSelectDlg::OnSelectionChange);
    // OnOK reads the selection, not the item that was double-clicked.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    connect(ok_, &QPushButton::clicked, this, &CPlanSelectDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPlanSelectDlg::OnSelectionChange() { ok_->setVisible(!list_->selectedItems().isEmpty()); }

void CPlanSelectDlg::OnOK()
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        result_ = 0;
        reject();
        return;
    }
    int first = list_->count();
    // The lowest selected row wins, whatever order the list returns them in: row 1 gives result 2.
    for (QListWidgetItem* item : selected) first = std::min(first, list_->row(item));
    result_ = first + 1;
    accept();
}

}  // namespace duzoduzoz

void ShowChartPlans(duzoduzoz::CArcsChart* chart)
{
    duzoduzoz::ArcsPlanArray plans;
    duzoduzoz::BuildChartPlanList(chart, plans);
    // A sheet without pages has nothing to show.
    if (plans.empty()) return;
    CColourPropertySheet sheet(duzoduzoz::PlansCaption(duzoduzoz::ChartNumberText(*chart)));
    sheet.SetShowCancel(false);
    for (const duzoduzoz::ARCS_PlanDef& plan : plans) sheet.AddPage(new duzoduzoz::CPlanPP(chart, plan));
    sheet.exec();
}

int GetChartPlanNo(duzoduzoz::CArcsChart* chart)
{
    duzoduzoz::ArcsPlanArray plans;
    duzoduzoz::BuildChartPlanList(chart, plans);
    // No plan gives 0 and a single plan gives 1 here; a negative value means that the user has to
    // choose.
    const int without = duzoduzoz::PlanNumberWithoutChoice(plans);
    if (without >= 0) return without;
    duzoduzoz::CPlanSelectDlg dialog(chart, plans);
    if (dialog.exec() != QDialog::Accepted) return 0;
    return dialog.Result();
}
