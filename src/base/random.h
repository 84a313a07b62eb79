// The process-wide pseudo-random generator: a 32-bit linear congruential generator whose draws are
// the upper half of seed × n. One instance per process, handed to whoever draws.
#pragma once

#include <cstdint>

namespace calyx {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : seed_(seed) {}

  // An integer 0 … n − 1; Random(0) is 0. Every call advances the generator once.
  uint32_t operator()(uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
  }

  uint32_t seed() const { return seed_; }
  void set_seed(uint32_t seed) { seed_ = seed; }

 private:
  uint32_t seed_;
};

}  // namespace calyx
