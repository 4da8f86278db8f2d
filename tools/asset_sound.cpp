#include "asset_sound.h"

#include <fstream>

#include "asset_math.h"

namespace assets {
namespace {

constexpr double kDt = 1.0 / kSampleRate;

// Soft limiter (a rational approximation of tanh): keeps peaks round
// instead of clipping them flat.
double SoftClip(double x) {
  if (x > 3.0) return 1.0;
  if (x < -3.0) return -1.0;
  return x * (27.0 + x * x) / (27.0 + 9.0 * x * x);
}

// Scales to a peak of `peak`, fades the last `fadeSamples` to silence and
// converts to unsigned 8-bit around the midpoint 128.
std::vector<uint8_t> ToPcm8(std::vector<double> wave, double peak, int fadeSamples) {
  double max = 0.0;
  for (double v : wave) max = v > max ? v : (-v > max ? -v : max);
  const int n = static_cast<int>(wave.size());
  std::vector<uint8_t> out(wave.size());
  for (int i = 0; i < n; ++i) {
    double v = max > 0.0 ? wave[i] * peak / max : 0.0;
    const int left = n - 1 - i;
    if (left < fadeSamples) v *= static_cast<double>(left) / fadeSamples;
    // Round half away from zero by hand: the result must not depend on the
    // rounding mode.
    const double scaled = v * 127.0;
    int s = 128 + static_cast<int>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
    out[i] = static_cast<uint8_t>(s < 0 ? 0 : (s > 255 ? 255 : s));
  }
  return out;
}

// A short burst of filtered noise starting at `start` seconds: a click.
void AddClick(std::vector<double>& wave, Lcg& rng, double start, double decay, double gain, double tone) {
  double previous = 0.0;
  double smooth = 0.0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) * kDt - start;
    if (t < 0) continue;
    if (t > decay * 8) break;
    const double n = rng.Signed();
    const double bright = n - previous;  // first difference: the hiss of metal
    previous = n;
    smooth += (n - smooth) * tone;
    const double attack = t < 0.0005 ? t / 0.0005 : 1.0;  // no pop at the very start
    wave[i] += gain * attack * (bright * 0.6 + smooth) * Exp(-t / decay);
  }
}

// A struck metal bell: a fundamental with inharmonic partials.
void AddChime(std::vector<double>& wave, double start, double freq, double decay, double gain) {
  static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.25}, {4.07, 0.12}};
  for (size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) * kDt - start;
    if (t < 0) continue;
    const double attack = t < 0.002 ? t / 0.002 : 1.0;
    double v = 0.0;
    for (const auto& p : kPartials) {
      const double f = freq * p[0];
      if (f >= kSampleRate / 2.0) continue;
      // Higher partials die away faster, as on real metal.
      v += p[1] * Sin(2.0 * kPi * f * t) * Exp(-t * p[0] / decay);
    }
    wave[i] += gain * attack * v;
  }
}

}  // namespace

std::vector<uint8_t> GunshotSamples() {
  std::vector<double> wave(kGunshotSamples, 0.0);
  Lcg rng(0x5EED0B03u);
  double body = 0.0;
  double thumpPhase = 0.0;
  for (int i = 0; i < kGunshotSamples; ++i) {
    const double t = i * kDt;
    const double attack = t < 0.0015 ? t / 0.0015 : 1.0;
    const double n = rng.Signed();
    // The crack: raw noise, gone within a few tens of milliseconds.
    const double crack = n * Exp(-t / 0.018);
    // The boom: low-passed noise that rolls on a little longer.
    body += (n - body) * 0.15;
    const double boom = body * Exp(-t / 0.075) * 2.6;
    // The thump: a sine gliding down from about 140 Hz to 45 Hz.
    const double freq = 45.0 + 95.0 * Exp(-t / 0.03);
    thumpPhase += 2.0 * kPi * freq * kDt;
    const double thump = Sin(thumpPhase) * Exp(-t / 0.05);
    wave[i] = SoftClip(1.6 * attack * (0.8 * crack + 0.8 * boom + 0.5 * thump));
  }
  return ToPcm8(std::move(wave), 0.92, 400);
}

std::vector<uint8_t> PickupSamples() {
  std::vector<double> wave(kPickupSamples, 0.0);
  Lcg rng(0xC1AC4u);
  AddClick(wave, rng, 0.000, 0.004, 0.8, 0.5);   // click: the crate opens
  AddClick(wave, rng, 0.040, 0.006, 1.0, 0.3);   // clack: the magazine goes home
  AddChime(wave, 0.055, 1046.5, 0.06, 0.55);     // C6
  AddChime(wave, 0.135, 1568.0, 0.10, 0.6);      // G6, a fifth higher
  for (double& v : wave) v = SoftClip(v);
  return ToPcm8(std::move(wave), 0.85, 300);
}

bool WriteWave(const std::string& path, const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out;
  auto put16 = [&out](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto put32 = [&put16](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto tag = [&out](const char* fourcc) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(fourcc[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size());
  tag("RIFF");
  put32(46 - 8 + dataBytes);  // file size - 8; no pad byte after odd data
  tag("WAVE");
  tag("fmt ");
  put32(18);
  put16(1);            // PCM
  put16(1);            // mono
  put32(kSampleRate);  // samples per second
  put32(kSampleRate);  // bytes per second: one byte per sample
  put16(1);            // block align
  put16(8);            // bits per sample
  put16(0);            // cbSize
  tag("data");
  put32(dataBytes);
  out.insert(out.end(), samples.begin(), samples.end());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace assets
