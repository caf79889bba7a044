/*
 * Holds the choices for a route merge and carries it out. Selections count from 0, with -1 for
 * none, while the lists count from 1, so a selection gains one on its way to a list. Choosing a
 * database refills the source list and resets the route to append. Merge checks MergeVisible again
 * before it changes the program's list.
 */
#include "routes/MergeRoutesDialogModel.h"

#include "foundation/FileHelpers.h"
#include "routes/RouteMerge.h"

MergeRoutesDialogModel::MergeRoutesDialogModel(CRouteList& program) : program_(program)
{
    // An active index of 3 selects base 2; an index that yields no route selects the first.
    if (program_.GetCount() > 0)
        base_ = program_.GetAt(program_.activeIndex) ? program_.activeIndex - 1 : 0;
    ListFolderFiles(GetRouteDatabaseFolder(), "RTE", databases_);
    SelectDatabase(0);
}

void MergeRoutesDialogModel::SelectBase(int index)
{
    if (index >= 0 && index < program_.GetCount())
        base_ = index;
}

void MergeRoutesDialogModel::SelectDatabase(int index)
{
    // With no database in the folder, the constructor's call returns here and both selections stay
    // -1.
    if (index < 0 || index >= static_cast<int>(databases_.size()))
        return;
    database_ = index;
    source_.RemoveAll();
    source_.name = databases_[static_cast<std::size_t>(index)];
    // A database that cannot be read offers no route, so nothing can be merged from it.
    if (source_.Read() < 0)
        source_.RemoveAll();
    append_ = source_.GetCount() > 0 ? 0 : -1;
}

void MergeRoutesDialogModel::SelectAppend(int index)
{
    if (index >= 0 && index < source_.GetCount())
        append_ = index;
}

bool MergeRoutesDialogModel::MergeVisible() const
{
    return CanMergeRoutes(program_, base_ + 1, source_, append_ + 1);
}

int MergeRoutesDialogModel::Merge()
{
    if (!MergeVisible())
        return 0;
    return MergeRoutes(program_, base_ + 1, source_, append_ + 1);
}

std::vector<std::string> MergeRoutesDialogModel::RouteNames(const CRouteList& list)
{
    std::vector<std::string> names;
    for (int r = 1; r <= list.GetCount(); ++r)
        names.push_back(list.GetAt(r)->name);
    return names;
}

std::string MergeRoutesDialogModel::PointCount(const CRouteList& list, int selection)
{
    const CRoute* route = list.GetAt(selection + 1);
    return route ? std::to_string(route->GetPointCount()) : std::string();
}
