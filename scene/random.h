// The program's one random generator. Seeded once; a seed gives the same
// sequence on every compiler and platform, so a seeded run can be replayed
// by tests and the headless runner.
#pragma once

#include <cstdint>

namespace scene {

class Random {
 public:
  void Seed(std::uint64_t seed);
  // A uniform integer from 0 to n - 1 (n >= 1), without modulo bias.
  int operator()(int n);

 private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
};

}  // namespace scene
