// Sound files for the sound tests.
#pragma once

#include <cstdint>
#include <vector>

namespace zevlon::testing {

// A RIFF WAVE file in the game's format: PCM, mono, 11025 per second, 8 bits,
// holding silence (128) so that a test run on a real sound card stays quiet.
std::vector<uint8_t> SilentWave(uint32_t sampleBytes);

}  // namespace zevlon::testing
