/*
 * Shows one Notice to Mariners in a modeless window of labels and a read-only text box. The
 * constructor builds the fields and keeps each label in fields_ under its control number, by which
 * Update and FieldText find it again. Create only gives the finished window a parent, and closing
 * hides it, so one object can show notice after notice.
 */
#include "libs/duzoduzoz/qt/NtmDisplay.h"

#include "platform/qt/Text1252.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace duzoduzoz {
namespace {

QFont Tahoma(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

CNtmDisplay::CNtmDisplay(QWidget* parent) : CColourDialogEx(parent, kTemplateId)
{
    setWindowTitle(QStringLiteral("Notice to Mariner"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    auto field = [&](int id, int row, int column, const QFont& font, int span = 1) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(id));
        label->setFont(font);
        label->setWordWrap(true);
        layout->addWidget(label, row, column, 1, span);
        fields_[id] = label;
    };
    field(kNumber, 0, 0, Tahoma(36, true));
    field(kYear, 0, 1, Tahoma(36, true));
    field(kPart1, 1, 0, Tahoma(24, false), 2);
    field(kPart2, 2, 0, Tahoma(24, false), 2);
    field(kPart3, 3, 0, Tahoma(24, false), 2);
    field(kSubject, 4, 0, Tahoma(24, false), 2);
    field(kSource, 5, 0, Tahoma(16, false), 2);
    // The body is no label and so is not in fields_; FieldText treats its number separately.
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::number(kText));
    text_->setReadOnly(true);
    text_->setFont(Tahoma(16, false));
    layout->addWidget(text_, 6, 0, 1, 2);
    resize(520, 480);
}

CNtmDisplay::~CNtmDisplay() = default;

int CNtmDisplay::Create(QWidget* parent)
{
    // Qt::Window keeps it a top-level window although it has a parent. Qt hides a widget when its
    // parent is set, so the caller has to show it afterwards.
    setParent(parent, Qt::Window);
    setModal(false);
    return 1;
}

void CNtmDisplay::Update(const NtMDef* notice, int index)
{
    // A null notice is replaced by a default one, so the previous notice's texts do not stay on
    // screen.
    const NtMDef empty;
    const NtMDef& n = notice ? *notice : empty;
    setWindowTitle(platform::qt::FromWindows1252(NtmCaption(n, index)));
    const std::pair<int, const std::string*> values[] = {
        {kNumber, &n.Number}, {kYear, &n.Year},       {kPart1, &n.Part1},   {kPart2, &n.Part2},
        {kPart3, &n.Part3},   {kSubject, &n.Subject}, {kSource, &n.Source},
    };
    // Each number listed above needs a label made in the constructor: indexing the map with an
    // unknown one would insert a null pointer and then call through it.
    for (const auto& [id, value] : values) fields_[id]->setText(platform::qt::FromWindows1252(*value));
    text_->setPlainText(platform::qt::FromWindows1252(NtmBodyText(n)));
}

QString CNtmDisplay::FieldText(int id) const
{
    if (id == kText) return text_->toPlainText();
    const auto it = fields_.find(id);
    return it == fields_.end() ? QString() : it->second->text();
}

void CNtmDisplay::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; its owner keeps it for the next notice.
    event->ignore();
    hide();
}

}  // namespace duzoduzoz
