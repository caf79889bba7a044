#pragma once
// Saving the databases that the chart's tools and menus and the list windows change. A change
// is saved at once; a save that fails is said naming its file, so that a change is never lost
// unseen (the objects stay in memory, to be saved elsewhere or thinned out). A save refused
// past the database's limit has been said by its writer, by the file's name, kind and figures,
// and nothing follows it. True when the file was written.
#include "outside/notifex/Notifex.h"

#include <string>

class QWidget;

template <class List>
bool SaveChangedDatabase(const List& list, QWidget* parent = nullptr)
{
    const int result = list.Write();
    if (result < 0)
        FileErrorMessage(result, list.GetDatabasePath(), parent);
    return result >= 0;
}

// The database's settings (its name for the next start, its symbol size).
template <class List>
bool SaveDatabaseSettings(const List& list, QWidget* parent = nullptr)
{
    const bool written = list.WriteSettings();
    if (!written)
        ErrorMessage("The settings of the database \"" + list.name + "\" could not be saved.", parent);
    return written;
}
