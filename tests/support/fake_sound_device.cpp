/*
 * Keeps loaded waves and started playbacks in two growing lists, which the counting methods
 * search. A handle is the wave's index in loaded_, so loading the same bytes twice gives two
 * handles.
 */
#include "support/fake_sound_device.h"

#include <algorithm>

namespace zevlon::testing {

int FakeSoundDevice::Load(std::span<const uint8_t> wave) {
  if (!opened_ || wave.empty()) return -1;
  loaded_.push_back(wave);
  return static_cast<int>(loaded_.size()) - 1;
}

void FakeSoundDevice::Play(int handle) {
  if (!opened_ || handle < 0 || handle >= LoadCount()) return;
  plays_.push_back(handle);
}

int FakeSoundDevice::LoadCount(std::span<const uint8_t> wave) const {
  return static_cast<int>(std::count_if(loaded_.begin(), loaded_.end(), [&](std::span<const uint8_t> w) {
    // Contents are not compared: an equal copy elsewhere does not count.
    return w.data() == wave.data() && w.size() == wave.size();
  }));
}

int FakeSoundDevice::PlayCount(int handle) const {
  return static_cast<int>(std::count(plays_.begin(), plays_.end(), handle));
}

}  // namespace zevlon::testing
