#pragma once
// The mean of the most recent readings of an instrument, refusing readings that jump too far
// from it (the echo sounder keeps its depth and mean depth with one). The array holds the
// samples of the window, oldest first.

#include "foundation/DoubleArray.h"

class CRollingAverage : public CDoubleArray {
public:
    CRollingAverage() = default;
    ~CRollingAverage() override = default;

    // Adds a reading and returns the average:
    // - a reading that is not set (the largest double) or not a number changes nothing;
    // - the first reading of a history becomes the average;
    // - a reading further than the outlier limit from the average is rejected; after more than
    //   window / 4 rejections in one history the history is emptied, so that the next reading
    //   starts a new one (a real change of depth is followed after a few readings);
    // - otherwise the oldest sample leaves a full window and the reading joins it.
    double AddSample(double reading);

    // Read and set directly by the owner.
    double sum = 0.0;
    double average = 0.0;
    int window = 20;             // samples
    double outlierLimit = 1.0;   // in the units of the samples
    int rejected = 0;            // since the current history began
};
