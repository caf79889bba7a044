#include "outside/aislib/ArpaMonitorDlg.h"

#include "outside/aislib/AisPanes.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CArpaMonitorDlg::CArpaMonitorDlg(CArpa& arpa, QWidget* parent) : CArpaPropertiesDlg(arpa, parent)
{
    setWindowTitle(QStringLiteral("ARPA Monitor"));
    rawData_ = new QPlainTextEdit(this);
    rawData_->setObjectName(QStringLiteral("RawData"));
    rawData_->setReadOnly(true);
    rawData_->setMaximumBlockCount(kRawDataLines);
    targets_ = new CArpaTargetsPane(this);
    targets_->setObjectName(QStringLiteral("Targets"));
    auto* monitor = new QFormLayout;
    monitor->addRow(QStringLiteral("Received"), rawData_);
    monitor->addRow(QStringLiteral("Targets"), targets_);
    // Above the OK and Cancel buttons, which the properties put last.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        layout->insertLayout(layout->count() - 1, monitor);
}

void CArpaMonitorDlg::UpdateRawData(int port, std::string_view text)
{
    const QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    rawData_->appendPlainText(port == 0 ? line : QStringLiteral("%1: %2").arg(port).arg(line));
}

void CArpaMonitorDlg::UpdateTarget(const ArpaTargetRecord& target)
{
    targets_->Update(target);
}
