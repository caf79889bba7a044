#pragma once
// Appending the points of one route to the end of another. The base route is one of the
// program's route list; the route to append may come from any route database, the open one
// included.

class CRouteList;

// True when route `append` of `source` may be appended to route `base` of `program`: both
// exist, the route to append has points, and it is not the base route itself (the same
// database name and the same index).
bool CanMergeRoutes(const CRouteList& program, int base, const CRouteList& source, int append);
// Appends every point of the route to append to the base route in order, renumbers the base
// route's default point names and saves the program's list to its database. The result of
// that save, or 0 (nothing changed) when CanMergeRoutes refuses.
int MergeRoutes(CRouteList& program, int base, const CRouteList& source, int append);
