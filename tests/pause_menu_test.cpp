// The pause menu on Esc with its focus rules, its buttons and the top-ten panel's
// "Pokračovat", driven through the window's input as the message loop does.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::GameHarness;

// Feeds key and mouse events to a fresh game window per test, advances its frames by hand on fake
// clocks, and checks which panel shows, who holds the focus and whether a close was asked for.
// Tests reach an end of level or game by writing the LevelState counters and running one tick,
// since the outcome is judged inside a frame. Close requests are only counted, so the window can
// still be inspected afterwards.
class PauseMenu : public ::testing::Test {
 protected:
  PauseMenu() {
    h.W().OnCloseRequested = [this] { ++closeRequests; };
    h.PointAt(320, 240);
    // One frame runs before each test, so GameTime already stands at 16 when the test body starts.
    h.RunTick(16);
  }

  void Key(int key) {
    InputEvent e;
    e.Type = InputEvent::Kind::KeyDown;
    e.KeyCode = key;
    h.W().HandleInput(e);
  }
  // A left click at the centre of a control on a panel at (220, 90).
  void Click(const TControl& c) {
    InputEvent e;
    e.X = 220 + c.Left + c.Width / 2;
    e.Y = 90 + c.Top + c.Height / 2;
    // The move goes first, then press and release at the same point, the order a real mouse would
    // give.
    e.Type = InputEvent::Kind::MouseMove;
    h.W().HandleInput(e);
    e.Type = InputEvent::Kind::MouseDown;
    h.W().HandleInput(e);
    e.Type = InputEvent::Kind::MouseUp;
    h.W().HandleInput(e);
  }
  // Besides answering, each call checks that flag and panel agree. The timer and cursor are
  // checked only while the menu shows, because the timer can also be stopped with the menu closed,
  // as after a game over.
  bool Paused() {
    THlavniF& w = h.W();
    const bool shown = w.Panel1.Visible();
    EXPECT_EQ(shown, h.G().MenuShown) << "MenuShown follows the menu";
    if (shown) {
      EXPECT_FALSE(w.Timer.Enabled());
      EXPECT_EQ(w.DXD.GetCursor(), Cursor::Default);
    }
    return shown;
  }

  // Declared before the harness so that the window starts up inside the empty folder and finds no
  // score file of an earlier run.
  testing::ScratchDir dir;
  GameHarness h;
  int closeRequests = 0;
};

TEST_F(PauseMenu, EscOpensAndClosesAndTheFirstLagCountsFromTheResume) {
  Key(VK_ESCAPE);
  EXPECT_TRUE(Paused());
  const int presents = h.screen.presents;
  h.RunTick(16);  // stopped: nothing runs
  EXPECT_EQ(h.screen.presents, presents);
  // Both clocks move together, as they would in a real pause; moving one alone would not show
  // whether the resume resets the lag.
  h.tickCount.Advance(10000);
  h.timerClock.Advance(10000);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(h.W().Timer.Enabled());
  EXPECT_EQ(h.W().DXD.GetCursor(), Cursor::None);
  // The first frame after ten seconds of pause scrolls by a 3 ms lag, not 10 s.
  h.PointAt(50, 240);
  const double before = h.G().Background->X;
  h.RunTick(3);
  // 50 * 0.003 * 3 gives 0.45; a lag that included the pause would scroll by more than 1500.
  EXPECT_NEAR(h.G().Background->X - before, 50 * 0.003 * 3, 1e-9);
  // The terms are the constructor's tick, the tick while stopped, the ten seconds and the last
  // frame.
  EXPECT_EQ(h.G().GameTime, 16u + 16 + 10000 + 3) << "the game clock runs on through the pause";
}

TEST_F(PauseMenu, CheckBoxKeepsTheFocusSoEscDoesNothingUntilResumed) {
  Key(VK_ESCAPE);
  Click(h.W().Zvuk);
  EXPECT_FALSE(h.W().Zvuk.Checked);
  EXPECT_FALSE(h.W().SoundOn());
  Key(VK_ESCAPE);
  EXPECT_TRUE(Paused()) << "Esc goes to the focused check box only";
  Click(h.W().Button2);  // "Pokračovat"
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(h.W().SurfaceFocused());
  Key(VK_ESCAPE);
  EXPECT_TRUE(Paused());
  Click(h.W().Zvuk);
  EXPECT_TRUE(h.W().SoundOn());
}

TEST_F(PauseMenu, HidingTheFocusedControlsPanelHandsTheNextKeyToTheWindow) {
  Key(VK_ESCAPE);
  Click(h.W().Zvuk);
  // Called directly because Esc would go to the focused check box and leave the menu open.
  h.W().TogglePause();  // the menu closes while its check box holds the focus
  EXPECT_TRUE(h.W().WindowFocused());
  Key('A');  // reaches the window's own handler, which gives the focus back to the surface
  EXPECT_TRUE(h.W().SurfaceFocused());
  EXPECT_FALSE(Paused());
}

TEST_F(PauseMenu, TopTenFromTheMenuReturnsToThePausedMenuWithoutFarewell) {
  Key(VK_ESCAPE);
  Click(h.W().Button5);  // "Top 10"
  EXPECT_TRUE(h.W().TopTenPanel.Visible());
  // This flag decides where Button4 leads: back to the menu when set, to the farewell and the
  // close after a finished run.
  EXPECT_TRUE(h.G().TopTenFromMenu);
  // With no stored scores the ranks show just their number.
  EXPECT_EQ(h.W().Label9.Caption, "1. ");
  EXPECT_EQ(h.W().Label19.Caption, "10. ");
  Click(h.W().Button4);  // its "Pokračovat"
  EXPECT_FALSE(h.W().TopTenPanel.Visible());
  EXPECT_FALSE(h.G().TopTenFromMenu);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(closeRequests, 0);
}

TEST_F(PauseMenu, KonecClosesAtOnce) {
  Key(VK_ESCAPE);
  Click(h.W().Button1);
  EXPECT_EQ(closeRequests, 1);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PauseMenu, EscOverTheStatisticsPanelRunsOneFrameAndShowsItAgain) {
  TLevelState& ls = h.G().LevelState;
  // Nothing left to release and 20 flies shot completes the level on the next tick.
  ls.FliesToRelease = 0;
  ls.FliesShot = 20;
  ls.ShotsFired = 20;
  h.RunTick(16);
  ASSERT_TRUE(h.W().StatPanel.Visible());
  Key(VK_ESCAPE);  // the menu opens beneath the statistics
  EXPECT_TRUE(Paused());
  // Changed between the two completions so that the caption proves a fresh count: 20 hits of 25
  // shots is 80 %, where the first time it was 100 %.
  ls.ShotsFired = 25;
  Key(VK_ESCAPE);
  EXPECT_TRUE(h.W().Timer.Enabled());
  const int presents = h.screen.presents;
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, presents + 1);
  EXPECT_FALSE(h.W().Timer.Enabled()) << "the level completes again in that frame";
  EXPECT_TRUE(h.W().StatPanel.Visible());
  EXPECT_EQ(h.W().Label6.Caption, "Pravděpodobnost zásahu: 80 %");
}

TEST_F(PauseMenu, TopTenAfterARunSaysFarewellAndCloses) {
  TLevelState& ls = h.G().LevelState;
  ls.FliesToRelease = 0;
  // Level 1 tolerates one escape, so the second loses the game.
  ls.FliesEscaped = 2;
  ls.TotalShot = 4;
  // Queued before the tick, because the name prompt comes up within the frame that ends the game.
  h.dialogs.answers.push_back({true, "Eva"});
  h.RunTick(16);
  ASSERT_TRUE(h.W().TopTenPanel.Visible());
  Click(h.W().Button4);
  // The first message is the game-over notice, so the farewell is at index 1.
  ASSERT_EQ(h.dialogs.messages.size(), 2u);
  EXPECT_EQ(h.dialogs.messages[1].Text,
            "Děkujeme Vám, že jste strávili čas nad touto hříčkou. ORVEX Software - https://zevlon2.example.org");
  EXPECT_EQ(h.dialogs.messages[1].Caption, "Zevlon2");
  EXPECT_EQ(h.dialogs.messages[1].Icon, MessageIcon::Information);
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(PauseMenu, FarewellAnsweredLaterClosesOnlyThen) {
  TLevelState& ls = h.G().LevelState;
  ls.FliesToRelease = 0;
  ls.FliesEscaped = 2;
  h.dialogs.answers.push_back({true, "Eva"});
  h.RunTick(16);
  ASSERT_TRUE(h.W().TopTenPanel.Visible());
  // Set only after the game over, so the name prompt is answered at once and just the farewell is
  // held.
  h.dialogs.holdAnswers = true;
  Click(h.W().Button4);
  ASSERT_EQ(h.dialogs.messages.size(), 2u);
  EXPECT_FALSE(h.W().TopTenPanel.Visible());
  EXPECT_EQ(closeRequests, 0) << "the window stays while the farewell is up";
  h.dialogs.AnswerHeld();
  EXPECT_EQ(closeRequests, 1);
}

// No answer is queued, so the prompt counts as cancelled and no table opens. The counters still
// describe a lost game, so the first frame after resuming reports the loss a second time.
TEST_F(PauseMenu, ResumingAfterGameOverEndsTheGameAgain) {
  TLevelState& ls = h.G().LevelState;
  ls.FliesToRelease = 0;
  ls.FliesEscaped = 2;
  h.RunTick(16);  // game over, name prompt cancelled
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  Key(VK_ESCAPE);
  EXPECT_TRUE(Paused());
  Key(VK_ESCAPE);
  h.RunTick(16);
  EXPECT_EQ(h.dialogs.messages.size(), 2u);
  EXPECT_EQ(h.dialogs.messages[1].Text, "Prohrál jsi!!");
}

}  // namespace
}  // namespace zevlon
