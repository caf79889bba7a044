/*
 * Edits the name and position of one boundary mark. The constructor copies the mark into the edit
 * fields, and OnOK copies them back, so the mark stays unchanged until OK and Cancel needs no
 * undo. EditBoundaryMark wraps this in a modal call that tells whether OK was pressed.
 */
#include "libs/tessaly/qt/BoundaryMarkDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/EditAngle.h"
#include "libs/tessaly/BoundaryExports.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

// Keeps the pointer without owning it, so the mark must outlive the dialog. With a null mark the
// fields are left unfilled and OK just closes.
CBoundaryMarkDlg::CBoundaryMarkDlg(WptDef* mark, QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_mark(mark)
{
    setWindowTitle(QStringLiteral("Boundary Mark Position"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("1043"));
    m_latitude = new CEditLat(this);
    m_latitude->setObjectName(QStringLiteral("1029"));
    m_longitude = new CEditLon(this);
    m_longitude->setObjectName(QStringLiteral("1030"));
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));

    auto* position = new QGroupBox(QStringLiteral("Position"), this);
    auto* grid = new QGridLayout(position);
    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), position), 0, 0);
    grid->addWidget(m_latitude, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), position), 1, 0);
    grid->addWidget(m_longitude, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Edit positions relative to WGS84 datum."), position), 2, 0, 1, 2);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Name:"), this));
    name->addWidget(m_name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(position);
    layout->addLayout(buttons);

    if (m_mark) {
        // The mark holds its name as Windows-1252 bytes while Qt works in Unicode, so the name is
        // converted here and back again in OnOK.
        m_name->setText(platform::qt::FromWindows1252(m_mark->Name));
        m_latitude->SetAngle(m_mark->Latitude);
        m_longitude->SetAngle(m_mark->Longitude);
    }
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The only place that writes to the mark. All three values are stored before accept, so a caller
// that sees Accepted finds the mark complete.
void CBoundaryMarkDlg::OnOK()
{
    if (m_mark) {
        m_mark->Name = platform::qt::ToWindows1252(m_name->text());
        // The edit control's angle is read in radians, the same unit SetAngle was given when the
        // dialog opened.
        m_mark->Latitude = m_latitude->angle.radians;
        m_mark->Longitude = m_longitude->angle.radians;
    }
    accept();
}

// Returns true only after OK, which callers can take as the sign to refresh what they show. A null
// mark returns false without opening a dialog.
bool EditBoundaryMark(WptDef* mark)
{
    if (!mark)
        return false;
    CBoundaryMarkDlg dialog(mark);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
