/*
 * Assembles a complete wave file in memory: a 44-byte header, then the samples. The Put helpers
 * append numbers low byte first, as RIFF wants, whatever the host's byte order.
 */
#include "support/silent_wave.h"

namespace zevlon::testing {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> SilentWave(uint32_t sampleBytes) {
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data chunk's
  // head, so 100 samples give 136.
  PutU32(out, 36 + sampleBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, 11025);
  PutU32(out, 11025);  // bytes per second
  PutU16(out, 1);      // bytes per sample frame
  PutU16(out, 8);
  PutTag(out, "data");
  PutU32(out, sampleBytes);
  out.insert(out.end(), sampleBytes, 128);
  return out;
}

}  // namespace zevlon::testing
