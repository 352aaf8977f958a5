#pragma once
// The drill's one pseudo-random generator: 31-bit values, restartable from a 32-bit seed.
// A 64-bit linear congruential step; the high bits are returned since they are the best mixed.
#include <cstdint>

namespace marbelin {

class Random {
  public:
    void seed(std::uint32_t seed) { state_ = seed; }
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }

  private:
    std::uint64_t state_ = 0;
};

} // namespace marbelin
