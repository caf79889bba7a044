#pragma once
// What the RTZ load dialog does, without widgets. The dialog shows the route of one RTZ file
// in the host's list; OK makes the open route database list that file alone, Cancel gives the
// list back as its files hold it. Nothing is written before OK, so Cancel restores the active
// route too. The settings "RTZFile" ("RTZ Path") remember the last file loaded.

#include <string>
#include <vector>

#include "libs/tessaly/RouteList.h"

namespace tessaly {

class RtzLoading {
public:
    static constexpr int kTemplateId = 152;

    // Empties the list and shows the file of the "RTZFile" settings, when there are any; it is
    // not chosen: OK with no file loaded since leaves the open database as it is.
    explicit RtzLoading(CRouteList* list);

    // Empties the list and loads the route of an RTZ file the user chose into it (nothing when
    // the file holds no route); the path becomes the current path.
    void Load(const std::string& path);

    const std::string& Path() const { return m_path; }
    // The file's base name, for the static text.
    std::string BaseName() const;
    // "Name" and "Waypoints" ("%d" of the point count) of each route of the list.
    std::vector<std::vector<std::string>> Rows() const;

    // Stores the path; the list's database then lists the RTZ file alone and has no active
    // route. With no route loaded the list closes its database (no name), and no database file
    // is written. With no file chosen by Load, writes nothing and reads the list back as
    // Cancel does.
    // False, said already, when nothing was written (all or nothing) and the list was put back
    // as Cancel puts it.
    [[nodiscard]] bool Ok();
    // Reads the list back from its settings and database file.
    void Cancel();

private:
    // Empties the list and reads the file's route into it; the path becomes the current path.
    void Show(const std::string& path);

    CRouteList* m_list;
    std::string m_path;
    bool m_chosen = false;  // a file was loaded by Load
};

}  // namespace tessaly
