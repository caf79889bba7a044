#pragma once
// The boundary database exports: the functions through which a host creates, opens, closes,
// saves and deletes boundary databases, imports the program's binary boundary files, appends
// boundary files to a list and prepares a boundary to be placed with the mouse.
//
// Each runs on the caller's thread on the objects the host lends it, asks its questions
// through Notifex, names through Zadov's name entry and choices through Gridlane's list, with
// no parent window, and keeps nothing between calls. Names typed by the user become one safe
// file-name component before they name a file.

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/Export.h"

namespace tessaly {

// Asks for a database name (proposing the first free BOUNDARY<n>); an existing database of
// the name is deleted and the list emptied only after the user said yes. The list is left
// empty under the new name; nothing is written.
TESSALY_EXPORT bool NewBoundaryDatabase(CBoundaryList* list);
// Lets the user choose a database of the boundaries folder and opens it; the open one is refused.
TESSALY_EXPORT bool OpenBoundaryDatabase(CBoundaryList* list);
// Empties a list that holds boundaries and forgets its database. False for an empty list.
TESSALY_EXPORT bool CloseBoundaryDatabase(CBoundaryList* list);
// Saves the list as the database `name`, asking first when a database of that name exists.
TESSALY_EXPORT bool SaveBoundaryDatabaseAs(const char* name, CBoundaryList* list);
// Lets the user choose one of the program's boundary files ("BDY") and imports it as a new
// database named after the file. The host's list is not touched.
TESSALY_EXPORT void ReadDatabaseBDYFile();
// Appends a new boundary (the first free default name, one mark BM1 at 0, 0) as the list's
// current boundary, its first mark current, for the host to place with the mouse; writes its
// files and the list.
TESSALY_EXPORT void AddBoundaryByMouse(CBoundaryList* list);
// Offers the boundary files not yet in the list (any number) and appends the chosen ones.
TESSALY_EXPORT bool AppendBoundary(CBoundaryList* list);
// Asks for a database name (proposing the list's) and saves the list under it; at the
// overwrite question No asks for a name again and Cancel gives up.
TESSALY_EXPORT bool SaveBoundaryAs(CBoundaryList* list);
// True when the boundaries folder holds a database file.
TESSALY_EXPORT bool BoundaryListFilesAvailable();
// Offers the database files (any number) and deletes the chosen ones after one question; the
// list is emptied when its own database went. The boundaries' files stay.
TESSALY_EXPORT bool DeleteBoundaryList(CBoundaryList* list);
// The "Boundary List" window (qt/BoundaryListDlg.h) on the list until "Exit".
TESSALY_EXPORT void EditBoundaryList(CBoundaryList* list, bool alarmOptions);
// The "Boundary" sheet (qt/BoundarySheet.h: "General", then "Marks") on the boundary; OK writes
// its files. The pages change the boundary as they go; Cancel undoes nothing.
TESSALY_EXPORT bool EditBoundary(CBoundary* boundary, bool alarmOptions);
// A new boundary edited in the sheet; on OK its file title is its name (cleaned), or the first
// free default name when none was given, its files are written, it joins the list and the list
// is written.
TESSALY_EXPORT bool AddBoundary(CBoundaryList* list, bool alarmOptions);

// The "Boundary Mark Position" dialog (qt/BoundaryMarkDlg.h) on the mark; true on OK, the
// name and position then stored in it.
TESSALY_EXPORT bool EditBoundaryMark(WptDef* mark);

}  // namespace tessaly
