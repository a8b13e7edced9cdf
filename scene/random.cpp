#include "scene/random.h"

namespace scene {

void Random::Seed(std::uint64_t seed) {
  // Spread the seed so that nearby seeds (clock readings) start far apart.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = z ^ (z >> 31);
}

// PCG32 (XSH RR): small, fast, and fully defined by its integer arithmetic.
std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::operator()(int n) {
  // Lemire's multiply-and-reject: draws again in the rare slice of values
  // that would favour the low results.
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

}  // namespace scene
