// Sounds: the catalogue's lookup and loading, the silent device, and the
// SDL_mixer device starting overlapping playbacks without cutting any off.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound.h"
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
