#include "outside/setupkit/DataPathDlg.h"

#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "foundation/FolderRedirects.h"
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
    const auto folder = RedirectedFolderPath(folderName);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error))
        return std::nullopt;
    return folder->size() > 1 ? folder->substr(0, folder->size() - 1) : *folder;
}

CMyFolderPathDlg::CMyFolderPathDlg(const char* folderName, const QString& title, QWidget* parent)
    : CColourDialogEx(parent), folderName_(folderName), note_(new QLabel(QStringLiteral("Folder"), this)),
      path_(new QLineEdit(this))
{
    setWindowTitle(title);
    // A redirect file refused while it is looked at here is why the chooser asks: said in the
    // chooser, before the user answers, and not again once the program runs.
    ReadRefusalsHere refusals;
    // Looked at before anything below could make the folder.
    confirmed_ = ConfirmedFolder(folderName_).has_value();
    // The folder the redirect file names, even when it is missing (a drive not plugged in), so
    // that the user sees which folder was in use; else where it is; else where it would be
    // made. Asking makes nothing: the folder is made only when the user chooses it.
    std::string current = RedirectedFolderPath(folderName_).value_or(std::string());
    if (current.empty() && DataFolderExists(folderName_))
        FindDataFolder(current, folderName_);
    if (current.empty())
        current = platform::DriveRoot(platform::WindowsDriveLetter()).value_or(std::string()) + folderName_;
    while (current.size() > 1 && current.back() == '/') current.pop_back();
    path_->setText(platform::qt::FromFileName(current));
    path_->setObjectName(QStringLiteral("Path"));
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    for (const std::string& text : refusals.Take())
        refusal_ += (refusal_.empty() ? "" : "\n") + text;
    if (!refusal_.empty())
        note_->setText(platform::qt::FromWindows1252(refusal_));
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
    const QString none = QStringLiteral("No chart folder was found. Choose the folder that holds your charts.");
    Note()->setText(Refusal().empty() ? none : platform::qt::FromWindows1252(Refusal()) + QStringLiteral("\n\n") + none);
    PathEdit()->clear();
}
