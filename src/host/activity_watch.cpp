// The activity watch's handlers. The edge band is 5 pixels at the left and top but only 4 at the
// right and bottom, because the far edges are compared with size − 5 by "greater than".
#include "host/activity_watch.h"

namespace calyx {

namespace {

// Signed comparison done in 64 bits, so that no screen size can overflow size − 5.
bool InEdgeBand(int32_t position, int32_t size) {
  return position < 5 || int64_t{position} > int64_t{size} - 5;
}

}  // namespace

void ActivityWatch::FormMouseMove(int32_t x, int32_t y, int32_t screenWidth, int32_t screenHeight) {
  if (InEdgeBand(x, screenWidth)) {
    activity_count_ = kEdgeCount;
  }
  if (InEdgeBand(y, screenHeight)) {
    activity_count_ = kEdgeCount;
  }
  MouseMoveElsewhere();
}

bool ActivityWatch::Ask() {
  if (asking_) return false;
  asking_ = true;
  struct Done {
    bool& asking;
    ~Done() { asking = false; }
  } done{asking_};
  return gate_();
}

void ActivityWatch::MouseMoveElsewhere() {
  ++activity_count_;
  if (activity_count_ >= kThreshold && Ask()) {
    exit_requested_ = true;
  }
}

void ActivityWatch::FormKeyPress() {
  if (Ask()) {
    exit_requested_ = true;
  } else {
    activity_count_ = 0;
  }
}

}  // namespace calyx
