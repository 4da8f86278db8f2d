// A sound device for game tests: plays nothing, records every load and every
// playback so a test can ask how often each sound was started.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "system/sound.h"

namespace zevlon::testing {

class FakeSoundDevice : public SoundDevice {
 public:
  // opened false: a machine without sound; nothing loads and nothing plays.
  explicit FakeSoundDevice(bool opened = true) : opened_(opened) {}

  bool Opened() const override { return opened_; }
  // Handles are 0, 1, 2, ... in load order; -1 when not opened or for no bytes.
  int Load(std::span<const uint8_t> wave) override;
  // Records the playback of a handle this device gave out; ignores any other.
  void Play(int handle) override;
  // Counts the calls; the test says whether a sound is still sounding.
  void Rest() override { ++rests; }
  bool Sounding() const override { return sounding; }
  int rests = 0;
  bool sounding = false;

  // Loads that gave a handle.
  int LoadCount() const { return static_cast<int>(loaded_.size()); }
  // Loads of exactly these bytes (same address and size), e.g. an embedded sound.
  int LoadCount(std::span<const uint8_t> wave) const;
  // Playbacks of one handle, and of all.
  int PlayCount(int handle) const;
  int PlayCount(const WaveItem& item) const { return PlayCount(item.Handle()); }
  int TotalPlayCount() const { return static_cast<int>(plays_.size()); }
  // Handles in the order they were played.
  const std::vector<int>& PlayLog() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

 private:
  bool opened_;
  std::vector<std::span<const uint8_t>> loaded_;
  std::vector<int> plays_;
};

}  // namespace zevlon::testing
