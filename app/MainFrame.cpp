#include "app/MainFrame.h"

#include "foundation/RegisteredMessages.h"

#include <QMdiArea>

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)), messages_(new platform::qt::MessageMap(this))
{
    setWindowTitle(QStringLiteral("Quorl"));
    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setTabsClosable(true);
    mdiArea_->setTabsMovable(true);
    mdiArea_->setDocumentMode(true);
    setCentralWidget(mdiArea_);
    resize(1024, 768);

    messages_->On(UWM_QUORL_IDENTIFY_WINDOW, [this](const platform::RegisteredMessage& m) { return OnIdentifyWindow(m); });
}

std::intptr_t CMainFrame::OnIdentifyWindow(const platform::RegisteredMessage&)
{
    return UWM_QUORL_IDENTIFY_WINDOW;
}
