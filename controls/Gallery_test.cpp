// One of each control in day, dusk and night, grabbed to images under the offscreen platform
// (written to gallery/ in the test's build folder for people to look at), and checked for the
// mode's background and text colours at known places.
#include "controls/ApplicationColours.h"
#include "controls/ColourButton.h"
#include "controls/ColourDialogEx.h"
#include "controls/ColourListBox.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertyPage.h"
#include "controls/ColourPropertySheet.h"
#include "controls/DockablePane.h"
#include "controls/FrameWindow.h"
#include "controls/MyPropertyGridCtrl.h"
#include "controls/PopupMenu.h"
#include "controls/ScrollBar.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using platform::qt::ToQColor;

namespace {

const char* const kModeNames[] = {"day", "dusk", "night"};

void EnterMode(int mode)
{
    SwitchDisplayMode(mode);
    QApplication::processEvents();
}

// Text drawn without smoothing, so that its pixels carry the text colour exactly.
QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(18);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    label->setFont(font);
    return label;
}

bool Contains(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

double MeanLightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (image.width() * image.height());
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveSystemColours();
        QDir().mkpath(folder_);
    }
    void TearDown() override { EnterMode(kDisplayModeDay); }

    QImage Grab(QWidget& widget, const char* name, int mode)
    {
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(QStringLiteral("%1/%2-%3.png").arg(folder_, QLatin1String(name), QLatin1String(kModeNames[mode])));
        lightness_[name][mode] = MeanLightness(image);
        return image;
    }

    QString folder_ = QStringLiteral(QUORL_TEST_BINARY_DIR "/gallery");
    std::map<std::string, std::map<int, double>> lightness_;
};

}  // namespace

TEST_F(GalleryTest, EveryControlInDayDuskAndNight)
{
    CColourDialogEx dialog;
    dialog.resize(220, 90);
    Label(QStringLiteral("Dialog"), &dialog)->move(20, 20);

    CColourPropertySheet sheet(QStringLiteral("Gallery Sheet"));
    auto* page = new CColourPropertyPage(QStringLiteral("Page"));
    Label(QStringLiteral("Page"), page)->move(20, 20);
    sheet.AddPage(page);
    sheet.resize(260, 180);
    sheet.show();  // its buttons are made when it is first shown

    CColourButton button(QStringLiteral("Ok"));
    button.resize(90, 30);

    CColourPickerComboBoxEx picker;
    picker.SelectIndex(1);
    picker.resize(160, 26);

    CPopupMenu menu;
    menu.AppendTitle(QStringLiteral("Route 3"));
    menu.AppendCheckItem(1, QStringLiteral("Labels"), true);
    menu.AppendItem(kPenStyleFirstId + 1, QStringLiteral("Dash"));

    CColourListBox list;
    list.addItems({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    list.resize(160, 80);

    CMyMFCPropertyGridCtrl grid;
    grid.AddProperty(grid.AddGroup(QStringLiteral("Position")), QStringLiteral("Lat"), QStringLiteral("50 45.3 N"));
    grid.resize(200, 80);
    SetPropertyGridColourScheme(&grid, 1);

    CMyFrameWnd frame;
    frame.resize(200, 120);
    frame.show();
    Label(QStringLiteral("Frame"), &frame)->move(10, 10);

    QMainWindow main;
    main.resize(400, 260);
    main.setCentralWidget(new QLabel(QStringLiteral("chart")));
    auto* pane = new CMyDockablePane;
    pane->setWidget(Label(QStringLiteral("Pane"), nullptr));
    pane->CreatePane(&main, 900, QStringLiteral("Pane"));
    pane->show();

    CExtScrollBar bar(Qt::Horizontal);
    bar.resize(200, 18);

    for (int mode : {kDisplayModeDay, kDisplayModeDusk, kDisplayModeNight}) {
        EnterMode(mode);
        SCOPED_TRACE(kModeNames[mode]);
        SetPropertyGridNightMode(&grid, mode != kDisplayModeDay);
        const WindowColours look = ColourWindowColours(false, mode);

        // Dialog and sheet: the look's background at a corner, its text in the label.
        const QImage d = Grab(dialog, "dialog", mode);
        EXPECT_EQ(d.pixelColor(2, d.height() - 3), ToQColor(look.background));
        EXPECT_TRUE(Contains(d.copy(20, 20, 100, 30), ToQColor(look.text)));
        const QImage s = Grab(sheet, "sheet", mode);
        EXPECT_EQ(s.pixelColor(s.width() - 3, s.height() - 3), ToQColor(look.background));
        EXPECT_TRUE(Contains(s, ToQColor(look.text)));

        // Button: its blue and its white, both in the mode.
        const QImage b = Grab(button, "button", mode);
        EXPECT_EQ(b.pixelColor(6, 6), ToQColor(ScaleColourForMode(CColourButton::kNormalBackground, mode)));
        EXPECT_TRUE(Contains(b, ToQColor(ScaleColourForMode(CColourButton::kNormalText, mode))));

        // Menu: the navy title, the grey rows, white text.
        const QImage m = Grab(menu, "menu", mode);
        EXPECT_EQ(m.pixelColor(2, 2), ToQColor(ScaleColourForMode(kMenuTitleBackground, mode)));
        EXPECT_EQ(m.pixelColor(m.width() - 2, m.height() - 2), ToQColor(ScaleColourForMode(kMenuBackground, mode)));
        EXPECT_TRUE(Contains(m, ToQColor(ScaleColourForMode(kMenuText, mode))));

        // List box: its background below the items.
        const QImage l = Grab(list, "listbox", mode);
        EXPECT_EQ(l.pixelColor(l.width() / 2, l.height() - 8), ToQColor(look.background));

        // Property grid: scheme 1, the night form at dusk and night.
        const QImage g = Grab(grid, "propertygrid", mode);
        const auto scheme = PropertyGridSchemeColours(1, mode != kDisplayModeDay);
        EXPECT_EQ(g.pixelColor(g.width() / 2, 50), ToQColor(scheme->background));  // below the rows

        // The rest follow the application palette.
        Grab(picker, "picker", mode);
        Grab(frame, "frame", mode);
        Grab(main, "pane", mode);
        Grab(bar, "scrollbar", mode);
    }
    // Everything grows darker from day to dusk to night.
    for (const auto& [name, byMode] : lightness_) {
        EXPECT_GT(byMode.at(kDisplayModeDay), byMode.at(kDisplayModeDusk)) << name;
        EXPECT_GT(byMode.at(kDisplayModeDusk), byMode.at(kDisplayModeNight)) << name;
    }
}
