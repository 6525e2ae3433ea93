// The game's one random generator (a linear congruential generator with 15-bit results).
#include "data/random.h"

namespace {

constexpr uint32_t kRandomMultiplier = 214013;  ///< multiplier of the congruential step
constexpr uint32_t kRandomIncrement = 2531011;  ///< increment of the congruential step
constexpr int kRandomShift = 16;                ///< the low 16 bits are the weakest: drop them
constexpr uint32_t kRandomMask = 0x7FFF;        ///< results are 15 bits wide

uint32_t randomState = kRandomStartSeed;

}  // namespace

void SeedRandom(uint32_t seed) { randomState = seed; }

uint32_t GetRandomState() { return randomState; }

int NextRandom()
{
    randomState = randomState * kRandomMultiplier + kRandomIncrement;
    return static_cast<int>((randomState >> kRandomShift) & kRandomMask);
}

int RandomBelow(int n)
{
    if (n <= 0) return 0;
    return NextRandom() % n;
}
