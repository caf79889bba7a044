#pragma once
// What the route position list dialog shows and does, without any widget: the loaded lists by
// name, the selected one, its table, and its corridor widths and colours. Every change goes to
// the selected list and is written to its settings file at once.
//
// The width and colour fields always show the selected list: when the selection changes they
// take that list's values, so leaving a field after choosing another list never writes the
// previous list's widths into it.

#include <cstdint>
#include <string>
#include <vector>

#include "routes/RoutePositionLists.h"
#include "routes/RoutePositionTable.h"

class RPLDialogModel {
public:
    // What the fields show with no list loaded.
    static constexpr std::uint32_t kEmptyCorridorColour = 0xFF0000;
    static constexpr std::uint32_t kEmptyPipelineColour = 0x00FF00;
    static constexpr double kEmptyWidth = 1000.0;

    struct Fields {
        std::uint32_t corridorColour = kEmptyCorridorColour;
        std::uint32_t pipelineColour = kEmptyPipelineColour;
        double portWidth = kEmptyWidth;
        double stbdWidth = kEmptyWidth;
    };

    // Selects the first list, if any.
    explicit RPLDialogModel(CRPLList& lists);

    // The base name of each loaded list's file, in list order.
    std::vector<std::string> Names() const;
    int Selected() const { return selected_; }
    // Selects list i (0-based; -1 or outside: none) and shows its values.
    void Select(int i);
    CRPL* SelectedList() const;
    const Fields& GetFields() const { return fields_; }
    std::vector<RPLTableRow> Rows() const;

    // Reads each path not already loaded (exactly the same path) and appends the lists read,
    // saves the list file and selects the first list. Returns the paths that could not be
    // read, for the dialog to name; not those refused for their size, whose refusal has
    // named them already.
    std::vector<std::string> Load(const std::vector<std::string>& paths);
    // Removes the selected list; the one before it (or the first) becomes selected.
    bool Remove();

    // Each sets the selected list's value (recomputing the corridors for a width) and writes
    // its settings; false with no list selected, a width below 0 or not a number, or when the
    // settings could not be saved.
    bool SetCorridorColour(std::uint32_t colour);
    bool SetPipelineColour(std::uint32_t colour);
    bool SetPortWidth(double metres);
    bool SetStbdWidth(double metres);

private:
    void ShowSelected();

    CRPLList& lists_;
    int selected_ = -1;
    Fields fields_;
};
