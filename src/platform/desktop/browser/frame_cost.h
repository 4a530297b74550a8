#pragma once

namespace kerbside::browser {

// What a frame cost, for the automatic quality. WebGL only queues the drawing, so the time spent
// in a frame misses what the GPU takes; a GPU that cannot keep up shows as animation frames that
// come late. Late frames count by their interval, frames on time by the work they took.
double FrameCost(double workMilliseconds, double intervalMilliseconds);

}  // namespace kerbside::browser
