/*
 * Shows one notice at a time in a window that is built once and filled again for each. The
 * constructor lays out a label per heading field and a read-only text box below them; Show
 * replaces the caption, the labels and the text, converting them from Windows-1252, and brings the
 * window forward. FieldText reads back what is shown, and closing leaves the widgets and their
 * contents in place.
 */
#include "charts/qt/NoticeWindow.h"

#include "charts/NoticeText.h"
#include "foundation/AngleText.h"
#include "platform/qt/Text1252.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QFont FieldFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

CNoticeWindow::CNoticeWindow(QWidget* parent) : CColourDialogEx(parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Notice to Mariners"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    // The object name is the field's number as text, "4" for kPlace, so reordering the enum
    // renames the labels.
    const auto field = [&](Field id, int row, int column, const QFont& font, int span) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(id));
        label->setFont(font);
        label->setWordWrap(true);
        layout->addWidget(label, row, column, 1, span);
        fields_[id] = label;
    };
    field(kNumber, 0, 0, FieldFont(36, true), 1);
    field(kYear, 0, 1, FieldFont(36, true), 1);
    field(kTitle1, 1, 0, FieldFont(24, false), 2);
    field(kTitle2, 2, 0, FieldFont(24, false), 2);
    field(kPlace, 3, 0, FieldFont(24, false), 2);
    field(kSubject, 4, 0, FieldFont(24, false), 2);
    field(kSource, 5, 0, FieldFont(16, false), 2);
    // The text has no entry in fields_, which is why FieldText asks for kText separately.
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setFont(FieldFont(16, false));
    layout->addWidget(text_, 6, 0, 1, 2);
    resize(520, 480);
}

void CNoticeWindow::Show(const CNTM& notice, int position)
{
    // A position the notice does not have gives the plain caption.
    std::string caption = "Notice to Mariners";
    if (position >= 0 && static_cast<std::size_t>(position) < notice.m_points.size()) {
        const tagXY& at = notice.m_points[static_cast<std::size_t>(position)];
        caption += " :  " + FormatAngle(at.y, ANGLE_LATITUDE, ANGLE_DM) + "   " +
                   FormatAngle(at.x, ANGLE_LONGITUDE, ANGLE_DM);
    }
    setWindowTitle(platform::qt::FromWindows1252(caption));
    const std::pair<Field, const std::string*> values[] = {
        {kNumber, &notice.m_number}, {kYear, &notice.m_year},       {kTitle1, &notice.m_title1},
        {kTitle2, &notice.m_title2}, {kPlace, &notice.m_place},     {kSubject, &notice.m_subject},
        {kSource, &notice.m_source},
    };
    // Each id listed above got its label in the constructor; operator[] would insert a null
    // pointer for one that had not.
    for (const auto& [id, value] : values) fields_[id]->setText(platform::qt::FromWindows1252(*value));
    std::string text;
    // Every line gets its newline, the last one too, so the box ends with an empty line.
    for (const std::string& line : notice.m_lines) text += line + "\n";
    text_->setPlainText(platform::qt::FromWindows1252(text));
    show();
    // show() does nothing to a window already visible, perhaps behind others; raise() puts it on
    // top.
    raise();
}

QString CNoticeWindow::FieldText(Field field) const
{
    if (field == kText) return text_->toPlainText();
    const auto it = fields_.find(field);
    return it == fields_.end() ? QString() : it->second->text();
}

// Ignoring the event stops Qt's own close handling, so hide() has to take the window off the
// screen.
void CNoticeWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; the frame keeps it for the next notice.
    event->ignore();
    hide();
}
