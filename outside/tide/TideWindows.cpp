#include "outside/tide/TideWindows.h"

#include "controls/SettingsForm.h"
#include "foundation/DateTime.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"
#include "tides/TidalStreamThread.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

bool DoClearanceDlg(CNP159&, CClearance& clearance, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Under Keel Clearance"), parent);
    form.AddCheck(QStringLiteral("Display"), &clearance.use);
    form.AddDecimal(QStringLiteral("Draft (m)"), 0, 100, 2, &clearance.draft);
    form.AddDecimal(QStringLiteral("Charted Depth (m)"), -100, 1000, 2, &clearance.depth);
    form.AddDecimal(QStringLiteral("Under Keel Clearance (m)"), 0, 100, 2, &clearance.underKeelClearance);
    return form.exec() == QDialog::Accepted;
}

void DoTidalListingDlg(CNP159& tides, QWidget* parent)
{
    CColourDialogEx dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Tide Listing"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(static_cast<int>(tides.ports.size()), 3, &dialog);
    table->setObjectName(QStringLiteral("Ports"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);  // a listing: nothing typed here is kept
    table->setHorizontalHeaderLabels({QStringLiteral("Port"), QStringLiteral("Number"), QStringLiteral("Area")});
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row) {
        const CTidalPort& port = *tides.ports[static_cast<std::size_t>(row)];
        table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(port.name)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(port.code)));
        table->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(port.area)));
    }
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(520, 420);
    dialog.exec();
}

CTidalClockDlg::CTidalClockDlg(QWidget* parent)
    : CColourDialogEx(parent), realTime_(new QCheckBox(QStringLiteral("Real Time"), this)),
      time_(new QDateTimeEdit(QDateTime::currentDateTime(), this))
{
    setWindowTitle(QStringLiteral("Tidal Prediction Time"));
    realTime_->setChecked(true);
    time_->setCalendarPopup(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(realTime_);
    layout->addWidget(time_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close, this);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CTidalClockDlg::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    layout->addWidget(buttons);
}

void CTidalClockDlg::SetThread(CTidalStreamThread* thread)
{
    thread_ = thread;
    if (thread_) realTime_->setChecked(thread_->IsRealTime());
}

void CTidalClockDlg::Apply()
{
    if (!thread_) return;
    if (realTime_->isChecked())
        thread_->SetRealTime(true);
    else
    {
        // Times are taken as local standard time, the way the tide tables are kept.
        const QDateTime d = time_->dateTime();
        thread_->SetTime(LocalStandardTimeT(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                            d.time().minute(), d.time().second()));
    }
}
