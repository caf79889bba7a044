/*
 * Formats the stream at one tidal diamond as text and shows it in a small window that stays alive
 * when closed. The label holds a snapshot: a changed stream appears only after SetTidalDiamond is
 * called again.
 */
#include "outside/tide/SetAndDriftDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "outside/tide/TideText.h"
#include "platform/qt/Text1252.h"
#include "tides/TidalDiamond.h"

std::string SetAndDriftText(const CTidalDiamond* diamonds, int index)
{
    // An empty slot in the list counts as no diamond, just as a missing list or an index out of
    // range does.
    if (!diamonds || index < 0 || index >= static_cast<int>(diamonds->diamonds.size()) ||
        !diamonds->diamonds[static_cast<std::size_t>(index)])
        return "No Tidal Diamond";
    const TidalDiamondDef& diamond = *diamonds->diamonds[static_cast<std::size_t>(index)];
    // The rate is in metres per second: 1.029 * 3600 / 1852 gives "2.0 kn".
    return "Tidal Diamond " + diamond.label + "\nSet: " + TideNumberText("%03.0f", diamond.currentSet) +
           "\nDrift: " + TideNumberText("%.1f kn", diamond.currentRate * 3600.0 / 1852.0);
}

CSetAndDriftDlg::CSetAndDriftDlg(CTidalDiamond* diamonds, QWidget* parent)
    : CColourDialogEx(parent), diamonds_(diamonds)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Set and Drift"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    layout->addWidget(text_);
    SetTidalDiamond(-1);
}

void CSetAndDriftDlg::SetTidalDiamond(int index)
{
    text_->setText(platform::qt::FromWindows1252(SetAndDriftText(diamonds_, index)));
}

QString CSetAndDriftDlg::ShownText() const
{
    return text_->text();
}

void CSetAndDriftDlg::closeEvent(QCloseEvent* event)
{
    // An accepted close event could let Qt delete or quit; ignored, it leaves only the hiding.
    event->ignore();
    hide();
}
