// Sounds: the catalogue's lookup and loading, the silent device, and the
// SDL_mixer device starting overlapping playbacks without cutting any off.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "system/sound.h"
#include "support/fake_sound_device.h"
#include "support/scoped_env.h"
#include "support/silent_wave.h"

namespace zevlon {
namespace {

using testing::FakeSoundDevice;
using testing::ScopedEnv;
using testing::SilentWave;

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

// The page's device: nothing opens the output before the first sound, which
// then opens it and finds every sound loaded so far converted to its format.
TEST_F(SdlSoundDeviceTest, OpenedOnFirstSoundKeepsWhatWasLoadedBefore) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy", false);
  std::unique_ptr<SoundDevice> device = OpenSdlSoundDevice(true);
  ASSERT_TRUE(device->Opened()) << SDL_GetError();
  const std::vector<uint8_t> longWave = SilentWave(2 * 11025);
  const int first = device->Load(longWave);
  const int second = device->Load(longWave);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "loading must not open the output";
  EXPECT_FALSE(device->Sounding());
  device->Rest();  // resting before the first sound changes nothing

  device->Play(second);
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the first sound opens the output";
  device->Play(first);
  EXPECT_EQ(Mix_Playing(-1), 2) << "both sounds loaded before the output opened must play";
  EXPECT_TRUE(device->Sounding());
  // A sound loaded once the output is open is converted at once, as usual.
  EXPECT_EQ(device->Load(std::vector<uint8_t>(100, 7)), -1) << "not a wave file";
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
