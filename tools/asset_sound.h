// Sounds of the asset generator: the shot and the crate pick-up, synthesised
// as 8-bit mono PCM at 11025 samples per second, and the WAVE writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 11025;
inline constexpr int kGunshotSamples = 3630;  // "bum": 3676-byte file
inline constexpr int kPickupSamples = 3561;   // "naboje": 3607-byte file

// A shot: noise burst with a sharp attack and fast decay over a low thump.
std::vector<uint8_t> GunshotSamples();
// A crate collected: a metallic click-clack and a rising two-tone chime.
std::vector<uint8_t> PickupSamples();

// RIFF WAVE, PCM, 1 channel, 8 bits unsigned, with an 18-byte fmt chunk
// (cbSize 0), so the header is 46 bytes. An odd data chunk gets no pad byte:
// the file is exactly 46 + samples bytes long.
bool WriteWave(const std::string& path, const std::vector<uint8_t>& samples);

}  // namespace assets
