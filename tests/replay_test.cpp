// A whole run replayed tick for tick: a seeded game on fake clocks played by a
// scripted pointer and trigger through level 1, into level 2 and on to a game
// over with a name entered, checked against counters and score-file bytes
// recorded from one run. Any change of behaviour anywhere in the game (release
// and speed draws, collisions, firing cadence, crates, scrolling, level end,
// score saving) shows here as a changed number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scene/fly.h"
#include "scores/score_file.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::GameHarness;
using testing::HexBytes;
using testing::ReadFileBytes;
using testing::ScratchDir;

constexpr uint32_t kSeed = 20240611;
constexpr uint32_t kLag = 16;  // a steady 60 Hz display, in whole milliseconds
constexpr int kTickBudget = 8000;  // per phase; a run that needs more has gone wrong

// Counters at one moment of the run.
struct Checkpoint {
  int Tick = 0;
  int Level = 0;
  uint32_t FliesShot = 0;
  uint32_t FliesEscaped = 0;
  uint32_t ShotsFired = 0;
  uint32_t TotalShot = 0;
  uint32_t TotalEscaped = 0;
  int32_t Ammo = 0;

  bool operator==(const Checkpoint&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Checkpoint& c) {
  return os << "{tick " << c.Tick << ", level " << c.Level << ", shot " << c.FliesShot << ", escaped "
            << c.FliesEscaped << ", shots fired " << c.ShotsFired << ", total shot " << c.TotalShot
            << ", total escaped " << c.TotalEscaped << ", ammo " << c.Ammo << "}";
}

Checkpoint Take(GameHarness& h, int tick) {
  const Globals& g = h.G();
  const TLevelState& ls = g.LevelState;
  return {tick, ls.Level, ls.FliesShot, ls.FliesEscaped, ls.ShotsFired, ls.TotalShot, ls.TotalEscaped, g.Ammo};
}

// The player: a pointer and a left button, fed to the window as the message
// loop would feed them.
class Player {
 public:
  explicit Player(GameHarness& h) : h_(h) {}

  void MoveTo(int x, int y) {
    h_.PointAt(x, y);
    Send(InputEvent::Kind::MouseMove);
  }
  void Press() { Send(InputEvent::Kind::MouseDown); }
  void Release() { Send(InputEvent::Kind::MouseUp); }
  // A click in the middle of a control on a panel at the design's place.
  void Click(const TPanel& panel, const TControl& control) {
    MoveTo(panel.Left + control.Left + control.Width / 2, panel.Top + control.Top + control.Height / 2);
    Press();
    Release();
  }

  // The bot's aim: the centre of the live fly nearest to the pointer, on
  // screen coordinates, clamped into the picture. It reads only game state, so
  // the run stays deterministic. A fly beyond the edge pulls the pointer into
  // the scroll zone there, which brings the fly into view. The first fly of
  // the run is spared until some fly has escaped, so level 1 ends with the one
  // escape it tolerates (the spared fly is compared by address only while it
  // can still be alive: it is freed only by escaping or being shot).
  void AimAtNearestFly() {
    const Point at = h_.screen.pointer;
    const TLevelState& ls = h_.G().LevelState;
    double best = INFINITY;
    int bx = at.X, by = at.Y;
    for (TSprite* s : h_.G().Background->Children()) {
      auto* fly = dynamic_cast<TMucha*>(s);
      if (!fly || fly->IsDead()) continue;
      if (!spared_ && ls.TotalEscaped == 0 && ls.TotalShot == 0) spared_ = fly;
      if (fly == spared_ && ls.TotalEscaped == 0) continue;
      const int x = std::clamp(static_cast<int>(fly->WorldX()) + 16, 0, 639);
      const int y = std::clamp(static_cast<int>(fly->WorldY()) + 16, 0, 479);
      const double d = std::hypot(x - at.X, y - at.Y);
      if (d < best) {
        best = d;
        bx = x;
        by = y;
      }
    }
    MoveTo(bx, by);
  }

 private:
  void Send(InputEvent::Kind kind) {
    InputEvent e;
    e.Type = kind;
    e.Button = MouseButton::Left;
    e.X = h_.screen.pointer.X;
    e.Y = h_.screen.pointer.Y;
    h_.W().HandleInput(e);
  }

  GameHarness& h_;
  const TMucha* spared_ = nullptr;
};

TEST(Replay, ScriptedRunThroughLevelOneIntoLevelTwoAndGameOver) {
  ScratchDir scratch;  // before the window: start-up reads HiScore.Dat from here
  GameHarness h(kSeed);
  THlavniF& w = h.W();
  w.DecimalSeparator = ',';  // as under a Czech locale, whatever the test's environment
  bool closed = false;
  w.OnCloseRequested = [&closed] { closed = true; };
  h.dialogs.answers.push_back({true, "Čestmír"});
  Player player(h);

  int tick = 0;
  auto runTick = [&] {
    h.RunTick(kLag);
    ++tick;
  };

  // Level 1: the bot hunts with the trigger held all the time.
  player.MoveTo(320, 240);
  player.Press();
  for (int n = 0; n < kTickBudget && w.Timer.Enabled(); ++n) {
    player.AimAtNearestFly();
    runTick();
  }
  ASSERT_TRUE(h.dialogs.messages.empty()) << "level 1 was lost: " << h.dialogs.messages[0].Text;
  ASSERT_TRUE(w.StatPanel.Showing()) << "level 1 did not end with the statistics panel by tick " << tick;
  const Checkpoint levelOneEnd = Take(h, tick);
  const std::vector<std::string> captions{w.Label3.Caption, w.Label4.Caption, w.Label5.Caption, w.Label6.Caption};

  // "Pokračovat" on the statistics panel, the trigger let go first.
  player.Release();
  player.Click(w.StatPanel, w.Button3);
  ASSERT_FALSE(w.StatPanel.Visible()) << "Button3 did not hide the statistics panel";
  ASSERT_TRUE(w.Timer.Enabled()) << "Button3 did not start the frame tick";
  const Checkpoint levelTwoStart = Take(h, tick);

  // Level 2: hunt until 30 of its 40 flies are down.
  player.MoveTo(320, 240);
  player.Press();
  for (int n = 0; n < kTickBudget && w.Timer.Enabled() && h.G().LevelState.FliesShot < 30; ++n) {
    player.AimAtNearestFly();
    runTick();
  }
  ASSERT_EQ(h.G().LevelState.FliesShot, 30u) << "the bot did not reach 30 kills in level 2 by tick " << tick;
  const Checkpoint huntStops = Take(h, tick);

  // Then the player gives up: trigger released, pointer parked in the middle,
  // until four flies have escaped and the game is over.
  player.Release();
  player.MoveTo(320, 240);
  for (int n = 0; n < kTickBudget && w.Timer.Enabled(); ++n) runTick();
  ASSERT_FALSE(w.Timer.Enabled()) << "the game did not end by tick " << tick;
  const Checkpoint gameOver = Take(h, tick);

  // Recorded from a run of this script; the numbers are not worked out by
  // hand. A change of behaviour anywhere in the game shows here: update them
  // only for a change that is meant, after looking at why they moved.
  EXPECT_EQ(levelOneEnd, (Checkpoint{878, 1, 19, 1, 125, 19, 1, 375})) << "at level 1's end";
  EXPECT_EQ(captions, (std::vector<std::string>{"Zastřelených much: 19", "Zdrhlých much: 1/2",
                                                "Počet vystřelených nábojů: 125", "Pravděpodobnost zásahu: 15,2 %"}))
      << "statistics panel at level 1's end";
  // Button3: level 2 with the counters reset, totals kept and 50 more rounds.
  EXPECT_EQ(levelTwoStart, (Checkpoint{878, 2, 0, 0, 0, 19, 1, 425})) << "at level 2's start";
  EXPECT_EQ(huntStops, (Checkpoint{2332, 2, 30, 0, 208, 49, 1, 217})) << "when the bot stops hunting";
  // Level 2's limit is 4 escapes; the run totals go into the entry.
  EXPECT_EQ(gameOver, (Checkpoint{2841, 2, 30, 4, 208, 49, 5, 217})) << "at the game over";
  // Every frame is presented once, the level's last and the game's last too.
  EXPECT_EQ(h.screen.presents, tick) << "expected one presentation a frame";

  ASSERT_EQ(h.dialogs.messages.size(), 1u) << "expected only \"Prohrál jsi!!\" before the table";
  EXPECT_EQ(h.dialogs.messages[0].Text, "Prohrál jsi!!");
  ASSERT_EQ(h.dialogs.prompts.size(), 1u);
  EXPECT_EQ(h.dialogs.prompts[0].Text, "Zapiš své jméno:");
  ASSERT_TRUE(w.TopTenPanel.Showing()) << "the top-ten panel is not shown after the name was entered";
  EXPECT_EQ(w.RankLabel(1).Caption, "1. Čestmír");
  EXPECT_EQ(w.RankLabel(1).Hint, "Zastřelil: 49 ; Úroveň: 2");

  // The score file: the new entry at rank 1 (Kills 49, Escapes 5, Level 2,
  // the name's 7 characters in Windows-1250), nine empty slots after it.
  std::vector<uint8_t> expected{0x31, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x07, 0xC8, 0x65, 0x73,
                                0x74, 0x6D, 0xED, 0x72, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  expected.resize(kTopTenBytes, 0x00);
  const std::vector<uint8_t> file = ReadFileBytes(scratch.Path() + "/" + kScoreFileName);
  EXPECT_EQ(file, expected) << "score file: expected " << HexBytes(expected) << ", got " << HexBytes(file);

  // The table's "Pokračovat" after a run: farewell, then the window closes.
  player.Click(w.TopTenPanel, w.Button4);
  ASSERT_EQ(h.dialogs.messages.size(), 2u) << "expected the farewell message after the table";
  EXPECT_EQ(h.dialogs.messages[1].Text.rfind("Děkujeme Vám, že jste strávili čas nad touto hříčkou. ORVEX Software - ", 0),
            0u)
      << "got \"" << h.dialogs.messages[1].Text << "\"";
  EXPECT_TRUE(closed) << "the window was not closed after the farewell";
}

}  // namespace
}  // namespace zevlon
