#include "outside/setupkit/InitialisingSoftware.h"

#include "foundation/VersionInfo.h"
#include "outside/image/PictureFiles.h"
#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>
#include <QVBoxLayout>

namespace {

QPointer<QSplashScreen>& Splash()
{
    static QPointer<QSplashScreen> splash;
    return splash;
}

// Centres a top-level window over its parent, or on the primary screen without one.
void CentreOver(QWidget* window, QWidget* parent)
{
    window->adjustSize();
    QRect area = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    if (area.isEmpty())
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    if (!area.isEmpty())
        window->move(area.center() - window->rect().center());
}

// How long the start waits for the window system to put one of its windows on the screen; a
// window system that never does lets the start go on unseen rather than stop it.
constexpr int kMapWaitMs = 2000;

// Shows a window before the event loop runs. The window system puts it on the screen some time
// after it is asked to (an X server answers a few milliseconds later, not within the first look
// at the events), and until then whatever is painted is lost: the start waits for it, then
// paints the window, so that it is seen while the step after it works. Input waits for the
// event loop.
void ShowNow(QWidget* window)
{
    window->show();
    window->raise();
    const QDeadlineTimer deadline(kMapWaitMs);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (window->isVisible() && !window->testAttribute(Qt::WA_Mapped) && !deadline.hasExpired()) {
        QThread::msleep(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
}

}  // namespace

QPixmap StartPicture(int number)
{
    const std::string name = "Start" + std::to_string(number) + ".png";
    const std::string program = GetProgramFolder();
    if (program.empty())
        return {};
    for (const std::string& folder : {program, program + "../share/quorl/"}) {
        // Installed with the program, yet read as any picture: a damaged install is refused by
        // its size rather than holding the start.
        QImage picture;
        if (ReadPictureWithin(folder + name, picture) == WholeRead::Read)
            return QPixmap::fromImage(picture);
    }
    return {};
}

void DoSplash(QWidget* parent, int picture)
{
    CloseSplash();
    QPixmap pixmap = StartPicture(picture);
    if (pixmap.isNull()) {
        // Not installed: a plain panel of the splash's size, so the start still shows itself.
        pixmap = QPixmap(480, 300);
        pixmap.fill(QColor(16, 42, 84));
    }
    auto* splash = new QSplashScreen(pixmap);
    splash->setObjectName(QStringLiteral("Splash"));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    Splash() = splash;
    CentreOver(splash, parent);
    ShowNow(splash);
}

void CloseSplash()
{
    if (QSplashScreen* splash = Splash().data()) {
        Splash() = nullptr;
        splash->close();
        delete splash;
    }
}

QWidget* CurrentSplash() { return Splash().data(); }

CInitialisingSoftware::CInitialisingSoftware(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("InitialisingSoftware"));
}

CInitialisingSoftware::~CInitialisingSoftware() = default;

bool CInitialisingSoftware::Create(QWidget* parent, int, const std::string& version, int, int)
{
    CloseSplash();
    setParent(parent, Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Quorl"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setFixedSize(96, 96);
    row->addWidget(picture_);
    auto* column = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Quorl"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Version %1").arg(platform::qt::FromWindows1252(version)), this));
    message_ = new QLabel(this);
    message_->setObjectName(QString::fromLatin1(kMessageLabel));
    message_->setMinimumWidth(280);
    column->addWidget(message_);
    column->addStretch();
    row->addLayout(column);
    CentreOver(this, parent);
    ShowNow(this);
    return isVisible();
}

void CInitialisingSoftware::SetMessage(const std::string& text)
{
    if (!message_)
        return;
    message_->setText(platform::qt::FromWindows1252(text));
    message_->repaint();
}

void CInitialisingSoftware::OnPaint()
{
    if (picture_ && m_picture != shownPicture_) {
        shownPicture_ = m_picture;
        const QPixmap picture = StartPicture(m_picture);
        if (picture.isNull())
            picture_->clear();
        else
            picture_->setPixmap(picture.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    repaint();
}

QString CInitialisingSoftware::Message() const { return message_ ? message_->text() : QString(); }
