/*
 * Keeps one count of live markers and one pointer to the drawing resources, which it does not own.
 * Constructors raise the count and the destructor lowers it, so its steps between 0 and 1 make or
 * release the resources; SetResources and RefreshResources read it to decide whether anything must
 * be made. Hit testing uses neither: it projects the position through the chart and compares
 * pixels.
 */
#include "tides/TidePort.h"

#include <cstdlib>

#include "charts/GeoTiffChart.h"

namespace {

// Markers live on the user-interface thread only (the cursor search and the chart layer).
int g_instances = 0;
ITidePortResources* g_resources = nullptr;

void Acquire()
{
    // The count rises even without resources, so SetResources can later make them for markers that
    // already exist.
    if (g_instances++ == 0 && g_resources) {
        g_resources->LoadBitmaps();
        g_resources->CreatePenAndFont();
    }
}

}  // namespace

CTidePort::CTidePort()
{
    Acquire();
}

CTidePort::CTidePort(const CTidePort& other)
    : flag(other.flag), index(other.index), firstText(other.firstText), secondText(other.secondText),
      position(other.position)
{
    Acquire();
}

CTidePort::~CTidePort()
{
    if (--g_instances == 0 && g_resources) {
        g_resources->DeletePenAndFont();
        g_resources->ReleaseBitmaps();
    }
}

ITidePortResources* CTidePort::SetResources(ITidePortResources* resources)
{
    ITidePortResources* previous = g_resources;
    if (previous && g_instances > 0) {
        previous->DeletePenAndFont();
        previous->ReleaseBitmaps();
    }
    g_resources = resources;
    if (resources && g_instances > 0) {
        resources->LoadBitmaps();
        resources->CreatePenAndFont();
    }
    return previous;
}

int CTidePort::InstanceCount()
{
    return g_instances;
}

void CTidePort::RefreshResources()
{
    if (!g_resources)
        return;
    // Runs even with no marker alive, so DeletePenAndFont must accept having nothing to delete.
    g_resources->DeletePenAndFont();
    if (g_instances > 0)
        g_resources->CreatePenAndFont();
}

void CTidePort::Copy(const CTidePort& other)
{
    flag = other.flag;
    index = other.index;
    firstText = other.firstText;
    secondText = other.secondText;
    position = other.position;
}

bool CTidePort::HitTest(const POINT& point, CGeoTiffChart& chart) const
{
    if (!HasPosition())
        return false;
    const double p[2] = {position.x, position.y};
    POINT at;
    if (chart.GeoToScreen(p, &at, 0) != 1)
        return false;
    // Widening before subtracting keeps far-apart coordinates from overflowing.
    return std::abs(static_cast<long long>(point.x) - at.x) < kHitHalfSize &&
           std::abs(static_cast<long long>(point.y) - at.y) < kHitHalfSize;
}
