#include "foundation/RollingAverage.h"

#include <cfloat>
#include <cmath>

double CRollingAverage::AddSample(double reading)
{
    // A NaN would pass the outlier test (every comparison with it is false) and then poison
    // the sum for good; it is no reading.
    if (reading == DBL_MAX || !std::isfinite(reading))
        return average;

    if (IsEmpty()) {
        RemoveAll();
        Add(reading);
        sum = average = reading;
        rejected = 0;
        return reading;
    }

    if (std::fabs(average - reading) > outlierLimit) {
        if (++rejected > window / 4)
            RemoveAll();
        return average;
    }

    if (GetSize() >= window) {
        sum -= GetAt(0);
        RemoveAt(0);
    }
    sum += reading;
    Add(reading);
    average = sum / GetSize();
    return average;
}
