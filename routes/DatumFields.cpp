/*
 * Turns a datum into the texts shown beside a position. DatumShowsGrid is the gate: the other
 * functions call it first, so a null or geographicals-only datum ends in the empty text or the
 * fallback before its members are read.
 */
#include "routes/DatumFields.h"

#include "geodesy/Datum.h"
#include "geodesy/DatumCatalogue.h"

bool DatumShowsGrid(const CDatum* datum)
{
    return datum && datum->GetDatumType() != GeographicalsOnly;
}

std::string DatumEllipsoidName(const CDatum* datum)
{
    if (!DatumShowsGrid(datum) || !datum->m_pToSpheroid)
        return {};
    return datum->m_pToSpheroid->GetName();
}

std::string DatumGridName(const CDatum* datum, const std::string& fallback)
{
    if (!DatumShowsGrid(datum) || !datum->m_pToGrid)
        return fallback;
    // A grid type without a case here gets the fallback, so a new type needs one here and in
    // DatumTransformationName.
    switch (datum->GetDatumType()) {
    case GridToGrid:
    case HelmertTable:
        return datum->m_pToGrid->m_GridLabel;
    case Ostn:
        return datum->m_pToGrid->m_ZoneLabel;
    default:
        return fallback;
    }
}

std::string DatumTransformationName(const CDatum* datum, const std::string& fallback)
{
    if (!DatumShowsGrid(datum))
        return fallback;
    switch (datum->GetDatumType()) {
    case GridToGrid:
    case HelmertTable:
        return datum->m_FromDatum;
    case Ostn:
        return datum->m_ToDatum;
    default:
        return fallback;
    }
}
