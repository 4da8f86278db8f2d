// Sounds: the sound device and the catalogue of short sounds played on demand.
// Playing never blocks and never cuts off an earlier playback.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/list_error.h"

namespace zevlon {

// The device that plays loaded sounds: SDL_mixer in the game, a recorder in tests.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // False when no audio device could be opened; the game then runs silently.
  virtual bool Opened() const = 0;
  // Loads a RIFF WAVE file once; returns a handle, or -1 when it cannot.
  virtual int Load(std::span<const uint8_t> wave) = 0;
  // Starts one more playback of a loaded sound beside those still sounding.
  virtual void Play(int handle) = 0;

  // While the game stands still: gives up the audio output if nothing is
  // sounding, so no thread keeps waking to play silence. The next Load or Play
  // takes it back first; playbacks then overlap without limit as before.
  virtual void Rest() {}
  // Whether a playback is still sounding (it keeps the device from resting).
  virtual bool Sounding() const { return false; }
};

// Called by a message loop before it sleeps while nothing moves: lets the
// device rest, and returns how long to sleep, in milliseconds (-1: until the
// next event), shortened while a sound plays so that the loop comes back to
// rest the device once the sound has ended.
int RestBeforeWait(SoundDevice& device, int waitMs);

class WaveItem {
 public:
  // Loads the sound into the device once, here; wave must stay valid until then
  // only. A device that is not open, or a file it cannot read, leaves the item
  // without a handle, and it never plays.
  WaveItem(SoundDevice& device, std::string name, std::span<const uint8_t> wave);
  const std::string& Name() const { return name_; }
  // The device's handle of the loaded sound; -1 when it did not load.
  int Handle() const { return handle_; }
  // Plays the sound once from its start and returns at once. The game always
  // passes false for wait; true is not supported and behaves the same.
  // Does nothing without a sound device.
  void Play(bool wait);

 private:
  SoundDevice& device_;
  std::string name_;
  int handle_ = -1;
};

class WaveList {
 public:
  explicit WaveList(SoundDevice& device) : device_(device) {}
  WaveItem& Add(std::string name, std::span<const uint8_t> wave);
  // Case-insensitive lookup; throws ListError "Wave '<name>' not found".
  WaveItem& Find(std::string_view name);

 private:
  SoundDevice& device_;
  std::vector<std::unique_ptr<WaveItem>> items_;
};

// The SDL_mixer device; opens the default audio output. With
// openOnFirstSound the output is opened only when the first sound plays (the
// sounds loaded before are kept and converted then): the page's, where
// starting the browser's audio blocks the page for a long while and sound
// may start only after a click anyway.
std::unique_ptr<SoundDevice> OpenSdlSoundDevice(bool openOnFirstSound = false);
// A device that never opened: every Play does nothing.
std::unique_ptr<SoundDevice> MakeSilentSoundDevice();

}  // namespace zevlon
