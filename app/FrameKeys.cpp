#include "app/FrameKeys.h"

#include <QAction>
#include <QActionEvent>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QToolBar>

namespace {

// The text as a button shows it: no mnemonic marks, nothing after a tab.
QString PlainText(const QString& text)
{
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    out.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] != QLatin1Char('&')) {
            out += plain[i];
        } else if (i + 1 < plain.size() && plain[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');  // "&&" is a written ampersand
            ++i;
        }
    }
    return out.trimmed();
}

class ToolBarKeys : public QObject {
public:
    ToolBarKeys(QMainWindow& frame, QToolBar& bar) : QObject(&bar), frame_(&frame)
    {
        for (QAction* action : bar.actions()) Watch(action);
        bar.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded) Watch(static_cast<QActionEvent*>(event)->action());
        return QObject::eventFilter(watched, event);
    }

private:
    // A key given later, or a new text, arrives as the action's change; by then the action has
    // told its widgets, so binding it to the frame cannot disturb that round.
    void Watch(QAction* action)
    {
        if (!action || watched_.contains(action)) return;
        watched_.insert(action);
        connect(action, &QAction::changed, this, [this, action] { Bind(action); });
        connect(action, &QObject::destroyed, this, [this, action] { watched_.remove(action); });
        Bind(action);
    }

    void Bind(QAction* action)
    {
        if (!frame_ || action->shortcut().isEmpty()) return;
        // A shortcut fires only while one of its action's widgets is visible; the frame is.
        if (!frame_->actions().contains(action)) frame_->addAction(action);
        const QString tip = CommandTipWithKey(*action);
        // Setting the tip changes the action again; an unchanged tip ends the round.
        if (action->toolTip() != tip) action->setToolTip(tip);
    }

    QPointer<QMainWindow> frame_;
    QSet<QAction*> watched_;
};

}  // namespace

QString CommandTipWithKey(const QAction& action)
{
    const QString text = PlainText(action.text());
    if (action.shortcut().isEmpty()) return text;
    return QStringLiteral("%1 (%2)").arg(text, action.shortcut().toString(QKeySequence::NativeText));
}

void KeepToolBarKeysOnFrame(QMainWindow& frame, QToolBar& bar)
{
    new ToolBarKeys(frame, bar);
}
