#include "controls/ColourPropertySheet.h"

#include "controls/ColourButton.h"
#include "controls/ColourPropertyPage.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "platform/qt/Text1252.h"

#include <QTabWidget>

namespace {
// Room below the tabs for the buttons and their margin.
int ButtonAreaHeight(const QSize& button)
{
    return button.height() + 2 * CColourPropertySheet::kButtonBottom;
}

QSize StandardButtonSize()
{
    // The size of the platform's own OK button: at least 75 x 23, more for a large font.
    return QPushButton(QStringLiteral("Ok")).sizeHint().expandedTo(QSize(75, 23));
}
}  // namespace

CColourPropertySheet::CColourPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), look_(this, ColourLookKind::kWindow), tabs_(new QTabWidget(this)),
      activeIndex_(firstPage)
{
    setWindowTitle(caption);
    // No system menu: the sheet closes through its own buttons (or Escape, as Cancel).
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(tabs_, &QTabWidget::currentChanged, this, &CColourPropertySheet::OnTabChanged);
}

void CColourPropertySheet::AddPage(CColourPropertyPage* page)
{
    page->sheet_ = this;
    revertingTab_ = true;  // adding the first page makes it current: not a user's change
    tabs_->addTab(page, page->windowTitle());
    revertingTab_ = false;
    if (activeIndex_ == tabs_->count() - 1)
        tabs_->setCurrentIndex(activeIndex_);
}

int CColourPropertySheet::GetPageCount() const
{
    return tabs_->count();
}

CColourPropertyPage* CColourPropertySheet::GetPage(int index) const
{
    return qobject_cast<CColourPropertyPage*>(tabs_->widget(index));
}

int CColourPropertySheet::GetActiveIndex() const
{
    return tabs_->currentIndex();
}

CColourPropertyPage* CColourPropertySheet::GetActivePage() const
{
    return GetPage(tabs_->currentIndex());
}

bool CColourPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= tabs_->count())
        return false;
    tabs_->setCurrentIndex(index);
    return tabs_->currentIndex() == index;
}

std::string CColourPropertySheet::SettingsGroup() const
{
    return platform::qt::ToWindows1252(windowTitle()) + "_PS";
}

void CColourPropertySheet::OnTabChanged(int index)
{
    if (revertingTab_)
        return;
    CColourPropertyPage* leaving = GetPage(activeIndex_);
    if (leaving && index != activeIndex_ && !leaving->OnKillActive()) {
        // The page refused to go (a value on it is not acceptable yet): stay on it.
        revertingTab_ = true;
        tabs_->setCurrentIndex(activeIndex_);
        revertingTab_ = false;
        return;
    }
    activeIndex_ = index;
    if (CColourPropertyPage* page = GetPage(index))
        page->OnSetActive();
}

void CColourPropertySheet::OnInitDialog()
{
    sheetWidth_ = width();
    if (showOk_) {
        ok_ = new CColourButton(QStringLiteral("Ok"), this);
        ok_->setFont(font());
        ok_->setDefault(true);
        connect(ok_, &QPushButton::clicked, this, &CColourPropertySheet::accept);
        ok_->show();
    }
    if (showCancel_) {
        cancel_ = new CColourButton(QStringLiteral("Cancel"), this);
        cancel_->setFont(font());
        connect(cancel_, &QPushButton::clicked, this, &CColourPropertySheet::reject);
        cancel_->show();
    }
    LayoutButtons();
}

void CColourPropertySheet::LayoutButtons()
{
    const QSize button = StandardButtonSize();
    const int top = height() - kButtonBottom - button.height();
    int left = kButtonLeft;
    if (ok_) {
        ok_->setGeometry(left, top, button.width(), button.height());
        left += button.width();  // Cancel sits directly to the right, no gap
    }
    if (cancel_)
        cancel_->setGeometry(left, top, button.width(), button.height());
    tabs_->setGeometry(0, 0, width(), std::max(0, height() - ButtonAreaHeight(button)));
}

void CColourPropertySheet::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        if (width() < tabs_->sizeHint().width() || height() < tabs_->sizeHint().height())
            resize(tabs_->sizeHint() + QSize(0, ButtonAreaHeight(StandardButtonSize())));
        OnInitDialog();
    }
    QDialog::showEvent(event);
    RestoreActivePage();
}

void CColourPropertySheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    RestoreActivePage();
}

void CColourPropertySheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutButtons();
}

void CColourPropertySheet::RestoreActivePage()
{
    int index = 0;
    CConfigFile file;
    if (file.OpenForRead(SettingsGroup()))
        index = file.ReadInt(0);
    // A remembered index at or past the page count (the sheet lost pages since) is ignored.
    if (index >= 0 && index < GetPageCount())
        SetActivePage(index);
}

void CColourPropertySheet::SaveActivePage() const
{
    // A settings file that cannot be written only loses the remembered page; the command
    // itself goes on.
    CConfigFile file;
    if (!OpenSettings(file, SettingsGroup()))
        return;
    file.WriteInt(kActivePageKey, GetActiveIndex());
    CloseSettings(file);
}

void CColourPropertySheet::OnCommand()
{
    SaveActivePage();
}

void CColourPropertySheet::accept()
{
    if (CColourPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->OnOK();
    QDialog::accept();
}

void CColourPropertySheet::reject()
{
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->OnCancel();
    QDialog::reject();
}

void CColourPropertySheet::done(int result)
{
    OnCommand();
    QDialog::done(result);
}
