#include "outside/setupkit/DataPathDlg.h"

#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

bool WriteFolderRedirect(const std::string& folderName, const std::string& path)
{
    std::error_code error;
    const std::filesystem::path folder(path);
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) return false;
    for (char c : path)
        if (c == '\r' || c == '\n') return false;
    return platform::SaveFileAtomically(GetMyDrivesFolder() + folderName + ".INI", path + "\r\n");
}

std::optional<std::string> ConfirmedFolder(const std::string& folderName)
{
    const auto file = platform::FindIgnoringCase(GetMyDrivesFolder() + folderName + ".INI");
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    std::erase(line, '\r');
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    const auto folder = platform::TranslateStoredPath(line);
    std::error_code error;
    if (!folder || !std::filesystem::path(*folder).is_absolute() || !std::filesystem::is_directory(*folder, error))
        return std::nullopt;
    return folder;
}

CMyFolderPathDlg::CMyFolderPathDlg(const char* folderName, const QString& title, QWidget* parent)
    : CColourDialogEx(parent), folderName_(folderName), note_(new QLabel(QStringLiteral("Folder"), this)),
      path_(new QLineEdit(this))
{
    setWindowTitle(title);
    // Looked at before anything below could make the folder.
    confirmed_ = ConfirmedFolder(folderName_).has_value();
    // The folder where it is; where it would be made when there is none yet.
    std::string current;
    if (!DataFolderExists(folderName_) || !FindDataFolder(current, folderName_))
        current = platform::DriveRoot(platform::WindowsDriveLetter()).value_or(std::string()) + folderName_;
    path_->setText(platform::qt::FromFileName(current));
    path_->setObjectName(QStringLiteral("Path"));
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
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
    // A new folder may be made inside an existing one.
    std::error_code error;
    const std::filesystem::path folder(chosen);
    if (folder.is_absolute() && chosen.find_first_of("\r\n") == std::string::npos &&
        !std::filesystem::exists(folder, error) &&
        std::filesystem::is_directory(folder.parent_path(), error))
        std::filesystem::create_directory(folder, error);
    if (!WriteFolderRedirect(folderName_, chosen)) {
        ErrorMessage("The folder " + chosen + " cannot be used.", this);
        return;
    }
    CColourDialogEx::accept();
}

int CMyFolderPathDlg::DoModal()
{
    if (m_flag == 0 && confirmed_)
        return QDialog::Accepted;
    return exec();
}

CMyDataPathDlg::CMyDataPathDlg(QWidget* parent) : CMyFolderPathDlg(kMyDataFolder, QStringLiteral("Data Path"), parent) {}

CMyChartPathDlg::CMyChartPathDlg(QWidget* parent)
    : CMyFolderPathDlg(kMyChartsFolder, QStringLiteral("Chart Path"), parent) {}

void CMyChartPathDlg::SetNoChartFolder()
{
    m_noChartFolder = true;
    ForgetConfirmation();
    Note()->setText(QStringLiteral("No chart folder was found. Choose the folder that holds your charts."));
    PathEdit()->clear();
}
