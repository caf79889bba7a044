#include "outside/setupkit/DataPathDlg.h"

#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

bool WriteFolderRedirect(const std::string& folderName, const std::string& path)
{
    std::error_code error;
    const std::filesystem::path folder(path);
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) return false;
    for (char c : path)
        if (c == '\r' || c == '\n') return false;
    return platform::SaveFileAtomically(GetMyDrivesFolder() + folderName + ".INI", path + "\r\n");
}

CMyFolderPathDlg::CMyFolderPathDlg(const char* folderName, const QString& title, QWidget* parent)
    : CColourDialogEx(parent), folderName_(folderName), path_(new QLineEdit(this))
{
    setWindowTitle(title);
    std::string current;
    if (!FindDataFolder(current, folderName_)) current.clear();
    path_->setText(QString::fromStdString(current));
    path_->setObjectName(QStringLiteral("Path"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Folder"), this));
    auto* row = new QHBoxLayout;
    row->addWidget(path_);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), path_->text());
        if (!chosen.isEmpty()) path_->setText(chosen);
    });
    row->addWidget(browse);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CMyFolderPathDlg::accept()
{
    std::string chosen = path_->text().toStdString();
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::string current;
    if (FindDataFolder(current, folderName_)) {
        while (current.size() > 1 && current.back() == '/') current.pop_back();
        if (current == chosen) {
            CColourDialogEx::accept();
            return;
        }
    }
    if (!WriteFolderRedirect(folderName_, chosen)) {
        ErrorMessage("The folder " + chosen + " cannot be used.", this);
        return;
    }
    CColourDialogEx::accept();
}

CMyDataPathDlg::CMyDataPathDlg(QWidget* parent) : CMyFolderPathDlg(kMyDataFolder, QStringLiteral("Data Path"), parent) {}

CMyChartPathDlg::CMyChartPathDlg(QWidget* parent)
    : CMyFolderPathDlg(kMyChartsFolder, QStringLiteral("Chart Path"), parent) {}
