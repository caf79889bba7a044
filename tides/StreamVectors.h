#pragma once
// A vessel's velocity through the water combined with a tidal stream. Both speeds of a call are
// in one unit (knots or metres per second); the results are in that unit.

// The heading to steer (degrees, not normalised: it may lie below 0 or above 360) and the speed
// over the ground that make good `track` (degrees) at `speed` through the water in a stream
// setting towards `set` (degrees) at `rate`. False, with course and speed 0, when the stream
// across the track is faster than the vessel; false with speed 0 when the stream runs exactly
// along the track in a way the special cases do not catch (a whole turn apart). Either output
// may be null.
bool ComputeCourseToSteer(double track, double speed, double set, double rate, double* course = nullptr,
                          double* speedOverGround = nullptr);

// The track (radians, 0 to 2 pi) and speed over the ground of a vessel heading `heading`
// (radians) at `speed` through the water in a stream setting `set` (radians) at `rate`.
void ComputeTrackThroughStream(double heading, double speed, double set, double rate, double& track,
                               double& speedOverGround);
