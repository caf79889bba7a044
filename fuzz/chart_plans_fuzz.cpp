// The plans and notes of an ARCS chart in the duzoduzoz library, given the panels of a damaged
// or foreign chart: the plan list, the plan choice, the fitting and drawing of each plan's
// rectangle into a window, and the pieces of every tidal note drawn as the notes dialog draws
// them. The input gives the chart number, the panel image's size, palette and bits, then the
// plan panels and note panels as their records (each count a byte).

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libs/duzoduzoz/ArcsChart.h"
#include "libs/duzoduzoz/ChartNotes.h"
#include "libs/duzoduzoz/ChartPlans.h"
#include "libs/duzoduzoz/qt/ChartImage.h"

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}
    std::uint8_t Byte()
    {
        return at_ < end_ ? *at_++ : 0;
    }
    // Fills the object with the next bytes (zeros past the end).
    template <typename T>
    void Fill(T& object)
    {
        std::memset(&object, 0, sizeof object);
        const std::size_t n = std::min<std::size_t>(sizeof object, static_cast<std::size_t>(end_ - at_));
        std::memcpy(&object, at_, n);
        at_ += n;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// Up to 4 panels of up to 7 records each, the records kept in `records`, which the panels
// point into.
template <typename Panel, typename Record>
std::vector<Panel> ReadPanels(Reader& in, std::vector<std::vector<Record>>& records)
{
    std::vector<Panel> panels(in.Byte() % 5);
    records.assign(panels.size(), {});
    for (std::size_t p = 0; p < panels.size(); ++p) {
        records[p].resize(in.Byte() % 8);
        for (auto& record : records[p])
            in.Fill(record);
        panels[p] = {static_cast<std::int32_t>(records[p].size()), records[p].empty() ? nullptr : records[p].data()};
    }
    return panels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    duzoduzoz::CArcsChart chart{};
    in.Fill(chart.ChartNumber);
    chart.PaletteIndex = in.Byte() % 4;
    chart.ImageHeader.Width = in.Byte() % 48;
    chart.ImageHeader.Height = in.Byte() % 48;
    for (auto& colour : chart.ImageHeader.Colours)
        colour = static_cast<std::uint32_t>(in.Byte()) * 0x010101u;
    for (auto& palette : chart.Palettes)
        palette.Count = in.Byte() % 3;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(duzoduzoz::ArcsImageStride(chart.ImageHeader)) *
                                   static_cast<std::size_t>(chart.ImageHeader.Height));
    for (auto& bit : bits)
        bit = in.Byte();
    chart.ImageBits = bits.empty() ? nullptr : bits.data();
    chart.ImageHeight = chart.ImageHeader.Height;

    std::vector<std::vector<duzoduzoz::ArcsPlanRecord>> plans;
    std::vector<duzoduzoz::ArcsPlanPanel> planPanels = ReadPanels<duzoduzoz::ArcsPlanPanel>(in, plans);
    chart.PlanPanelCount = static_cast<std::int32_t>(planPanels.size());
    chart.PlanPanels = planPanels.empty() ? nullptr : planPanels.data();

    std::vector<std::vector<duzoduzoz::ArcsNoteRecord>> notes;
    std::vector<duzoduzoz::ArcsNotePanel> notePanels = ReadPanels<duzoduzoz::ArcsNotePanel>(in, notes);
    chart.NotePanelCount = static_cast<std::int32_t>(notePanels.size());
    chart.NotePanels = notePanels.empty() ? nullptr : notePanels.data();

    (void)duzoduzoz::ChartNumberText(chart);
    duzoduzoz::ArcsPlanArray list;
    duzoduzoz::BuildChartPlanList(&chart, list);
    (void)duzoduzoz::PlanNumberWithoutChoice(list);

    duzoduzoz::ArcsCodeRecord codeRecords[2] = {{"T5", "Tidal streams"}, {"WR", "Wrecks"}};
    const duzoduzoz::ARCS_CodesDef codes{2, codeRecords};

    QImage window(64, 48, QImage::Format_RGB32);
    QPainter painter(&window);
    for (const auto& plan : list)
        duzoduzoz::DrawChartRectangle(chart, painter, QRect(0, 0, 64, 48), plan.Left, plan.Top, plan.Right, plan.Bottom);
    for (int p = 0; p < chart.NotePanelCount; ++p) {
        (void)duzoduzoz::NotePanelTitle(chart, p);
        const auto& panel = chart.NotePanels[p];
        for (int n = 0; n < panel.Count; ++n) {
            const auto& note = panel.Items[n];
            (void)duzoduzoz::NoteTypeText(note, &codes);
            if (duzoduzoz::IsPiecedNote(note))
                duzoduzoz::DrawPanelPieces(&chart, painter, 2, 2, duzoduzoz::CollectNotePieces(panel, note));
            else if (duzoduzoz::PieceOf(note).IsDrawable())
                duzoduzoz::DrawChartRectangle(chart, painter, QRect(0, 0, 64, 48), note.Left, note.Top, note.Right,
                                              note.Bottom);
        }
    }
    return 0;
}
