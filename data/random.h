// The game's one random generator: every rule that draws a number draws it here.
#pragma once

#include <cstdint>

/// Starting state of the generator, as at program start (the shell reseeds it from the clock
/// only while the wallpaper option is on).
inline constexpr uint32_t kRandomStartSeed = 1;

/// Sets the generator's state.
void SeedRandom(uint32_t seed);

/// The generator's state (tests and saved replays compare it).
uint32_t GetRandomState();

/// Next raw value 0..32767: state = state × 214013 + 2531011 (32-bit), value = (state >> 16) & 0x7FFF.
int NextRandom();

/// `RandomBelow`: a number 0..n - 1 (raw value mod n); 0 for n <= 0 without drawing.
int RandomBelow(int n);
