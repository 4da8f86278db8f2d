// Sounds: the catalogue's lookup and loading, the silent device, and the
// SDL_mixer device starting overlapping playbacks without cutting any off.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "system/sound.h"
#include "support/fake_sound_device.h"

namespace zevlon {
namespace {

using testing::FakeSoundDevice;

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

// A RIFF WAVE file in the game's format: PCM, mono, 11025 per second, 8 bits,
// holding silence (128) so that a test run on a real sound card stays quiet.
std::vector<uint8_t> SilentWave(uint32_t sampleBytes) {
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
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

// As long as the game's two sounds: about a third of a second each.
const std::vector<uint8_t> kBum = SilentWave(3630);
const std::vector<uint8_t> kNaboje = SilentWave(3561);

TEST(WaveListFind, IgnoresCaseAndNamesTheMissingWave) {
  FakeSoundDevice device;
  WaveList list(device);
  list.Add("bum", kBum);
  list.Add("naboje", kNaboje);
  for (const char* name : {"bum", "BUM", "Bum"}) EXPECT_EQ(list.Find(name).Name(), "bum") << "looking up " << name;
  EXPECT_EQ(list.Find("NABOJE").Name(), "naboje");
  for (const std::string name : {"bang", "bu", "bumm", ""}) {
    try {
      list.Find(name);
      ADD_FAILURE() << "Find(\"" << name << "\") did not throw";
    } catch (const ListError& e) {
      EXPECT_EQ(std::string(e.what()), "Wave '" + name + "' not found");
    }
  }
}

TEST(WaveItem, LoadsOnceAndPlaysFromTheLoadedSound) {
  FakeSoundDevice device;
  WaveList list(device);
  WaveItem& bum = list.Add("bum", kBum);
  WaveItem& naboje = list.Add("naboje", kNaboje);
  for (int i = 0; i < 10; ++i) list.Find("bum").Play(false);
  naboje.Play(false);
  EXPECT_EQ(device.LoadCount(), 2) << "one load per item, none per playback";
  EXPECT_EQ(device.LoadCount(kBum), 1);
  EXPECT_EQ(device.PlayCount(bum), 10);
  EXPECT_EQ(device.PlayCount(naboje), 1);
  EXPECT_EQ(device.PlayLog().back(), naboje.Handle());
}

TEST(WaveItem, WithoutASoundDeviceNothingLoadsOrPlays) {
  FakeSoundDevice closed(false);
  WaveList list(closed);
  WaveItem& bum = list.Add("bum", kBum);
  bum.Play(false);
  EXPECT_EQ(bum.Handle(), -1);
  EXPECT_EQ(closed.LoadCount(), 0);
  EXPECT_EQ(closed.TotalPlayCount(), 0);

  std::unique_ptr<SoundDevice> silent = MakeSilentSoundDevice();
  EXPECT_FALSE(silent->Opened());
  WaveList silentList(*silent);
  WaveItem& quiet = silentList.Add("bum", kBum);
  EXPECT_EQ(quiet.Handle(), -1);
  quiet.Play(false);  // must simply return
  silent->Play(0);
}

TEST(RestBeforeWait, RestsTheDeviceAndWakesAgainWhileASoundPlays) {
  struct Case {
    bool sounding;
    int wait, want;
  };
  const Case cases[] = {
      {false, -1, -1},   // nothing sounding: sleep until the next event
      {false, 250, 250}, // or until the tooltip is due
      {true, -1, 100},   // a sound still plays: look again in 100 ms to rest then
      {true, 250, 100},
      {true, 30, 30},    // an earlier wake-up stays
  };
  FakeSoundDevice device;
  int rests = 0;
  for (const Case& c : cases) {
    device.sounding = c.sounding;
    EXPECT_EQ(RestBeforeWait(device, c.wait), c.want) << "sounding " << c.sounding << ", wait " << c.wait;
    EXPECT_EQ(device.rests, ++rests) << "the device is asked to rest before every wait";
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value, bool overwrite) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, overwrite ? 1 : 0);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SdlSoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started elsewhere in this process";
  }
};

TEST_F(SdlSoundDeviceTest, OverlappingPlaybacksAllSound) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy", false);
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice();
  ASSERT_TRUE(device->Opened()) << SDL_GetError();
  // Two seconds each: long enough that nothing ends while the test looks.
  const std::vector<uint8_t> longWave = SilentWave(2 * 11025);
  const int handle = device->Load(longWave);
  ASSERT_GE(handle, 0) << Mix_GetError();
  EXPECT_EQ(device->Load(std::vector<uint8_t>(100, 7)), -1) << "not a wave file";

  device->Play(handle);
  device->Play(handle);
  EXPECT_EQ(Mix_Playing(-1), 2) << "the second playback must not halt the first";

  // Far more than the mixer's first channels: every one must start.
  for (int i = 0; i < 30; ++i) device->Play(handle);
  EXPECT_EQ(Mix_Playing(-1), 32);
  EXPECT_GE(Mix_AllocateChannels(-1), 32);
}

// SDL's audio threads of this process ("SDLAudioP2" and the like). A new
// thread names itself once it runs, and an ending one takes a moment to go, so
// this waits up to two seconds for the count to settle as expected.
int AudioThreads(bool expectSome) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) ++count;
    }
    if ((count > 0) == expectSome || std::chrono::steady_clock::now() > deadline) return count;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(SdlSoundDeviceTest, RestingEndsTheAudioThreadUntilTheNextSound) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy", false);
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice();
  ASSERT_TRUE(device->Opened()) << SDL_GetError();
  const std::vector<uint8_t> shortWave = SilentWave(110);  // 10 ms
  const std::vector<uint8_t> longWave = SilentWave(2 * 11025);
  const int blip = device->Load(shortWave);
  const int tone = device->Load(longWave);
  ASSERT_GE(blip, 0);
  ASSERT_GE(tone, 0);
  EXPECT_GE(AudioThreads(true), 1) << "an open output has its thread";

  device->Play(blip);
  EXPECT_TRUE(device->Sounding());
  device->Rest();
  EXPECT_TRUE(device->Sounding()) << "a sound that plays keeps the output";
  EXPECT_GE(AudioThreads(true), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (device->Sounding() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(device->Sounding()) << "the 10 ms sound never ended";

  device->Rest();
  EXPECT_EQ(AudioThreads(false), 0) << "a resting device leaves no thread to wake for silence";
  EXPECT_FALSE(device->Sounding());

  // The next sounds take the output back and overlap without limit, as before.
  for (int i = 0; i < 20; ++i) device->Play(tone);
  EXPECT_TRUE(device->Sounding());
  EXPECT_EQ(Mix_Playing(-1), 20);
  EXPECT_GE(AudioThreads(true), 1);
  // And a load while resting works too.
  while (Mix_Playing(-1) > 0) Mix_HaltChannel(-1);
  device->Rest();
  EXPECT_EQ(AudioThreads(false), 0);
  EXPECT_GE(device->Load(shortWave), 0);
}

TEST_F(SdlSoundDeviceTest, NoDeviceMeansSilenceWithoutComplaint) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver", true);
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice();
  EXPECT_FALSE(device->Opened());
  EXPECT_EQ(device->Load(kBum), -1);
  device->Play(0);
  WaveList list(*device);
  list.Add("bum", kBum).Play(false);
}

}  // namespace
}  // namespace zevlon
