// The end of every frame: the run going on, a completed level with its
// statistics, game over with the name prompt and the score file; the next level.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "support/game_harness.h"
#include "support/overlay_picture.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::GameHarness;
using testing::ScratchDir;

std::vector<uint8_t> ReadScoreFile() {
  std::ifstream in("HiScore.Dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The counters of a level as a test sets them just before a frame.
struct Counters {
  uint32_t shot, escaped, fired;
};

void SetCounters(GameHarness& h, Counters c) {
  TLevelState& ls = h.G().LevelState;
  ls.FliesToRelease = 0;  // no new fly enters during the frame
  ls.FliesShot = c.shot;
  ls.FliesEscaped = c.escaped;
  ls.ShotsFired = c.fired;
}

class EndOfFrame : public ::testing::Test {
 protected:
  ScratchDir dir;  // the game reads and writes HiScore.Dat here
  GameHarness h;
};

TEST_F(EndOfFrame, OrdinaryFrameOnlyPresents) {
  SetCounters(h, {5, 1, 9});
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, 1);
  EXPECT_TRUE(h.W().Timer.Enabled());
  EXPECT_FALSE(h.W().StatPanel.Visible());
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(EndOfFrame, CompletedLevelFillsTheStatisticsStopsTheTickAndPresents) {
  struct Case {
    Counters counters;
    char separator;
    const char* shotLine;
    const char* escapedLine;
    const char* firedLine;
    const char* ratioLine;
  };
  const Case cases[] = {
      {{20, 0, 20}, ',', "Zastřelených much: 20", "Zdrhlých much: 0/2", "Počet vystřelených nábojů: 20",
       "Pravděpodobnost zásahu: 100 %"},
      {{19, 1, 21}, ',', "Zastřelených much: 19", "Zdrhlých much: 1/2", "Počet vystřelených nábojů: 21",
       "Pravděpodobnost zásahu: 90,48 %"},
      {{19, 1, 21}, '.', "Zastřelených much: 19", "Zdrhlých much: 1/2", "Počet vystřelených nábojů: 21",
       "Pravděpodobnost zásahu: 90.48 %"},
      {{20, 0, 16}, ',', "Zastřelených much: 20", "Zdrhlých much: 0/2", "Počet vystřelených nábojů: 16",
       "Pravděpodobnost zásahu: 125 %"},
      {{20, 0, 0}, ',', "Zastřelených much: 20", "Zdrhlých much: 0/2", "Počet vystřelených nábojů: 0",
       "Pravděpodobnost zásahu: 0 %"},
  };
  for (const Case& c : cases) {
    GameHarness game;
    game.W().DecimalSeparator = c.separator;
    SetCounters(game, c.counters);
    game.RunTick(16);
    THlavniF& w = game.W();
    EXPECT_EQ(w.Label3.Caption, c.shotLine);
    EXPECT_EQ(w.Label4.Caption, c.escapedLine);
    EXPECT_EQ(w.Label5.Caption, c.firedLine);
    EXPECT_EQ(w.Label6.Caption, c.ratioLine);
    EXPECT_FALSE(w.Timer.Enabled());
    EXPECT_TRUE(w.StatPanel.Visible());
    EXPECT_EQ(w.DXD.GetCursor(), Cursor::Default);
    EXPECT_EQ(game.screen.presents, 1) << "the frame is presented after the panel is shown";
    EXPECT_TRUE(game.dialogs.messages.empty());
  }
}

TEST_F(EndOfFrame, StatisticsPanelShowsItsFourLinesOverTheFrozenFrame) {
  SetCounters(h, {19, 1, 21});
  h.RunTick(16);
  testing::OverlayPicture picture(h.W().DXD.BackSurface(), h.W().DXD.Colors);
  Frame32 frame = picture.Frame();
  h.W().Paint(frame);
  testing::SavePictureForReview(picture, "statistics");
  // Each statistics line (panel rows 64, 84, 104, 124; 13 high) carries text,
  // and the gaps between them none.
  for (int top : {64, 84, 104, 124}) {
    EXPECT_GT(picture.CountInk(221, 90 + top, 420, 90 + top + 13), 20) << "line at panel row " << top;
    EXPECT_EQ(picture.CountInk(221, 90 + top + 14, 420, 90 + top + 19), 0) << "below the line at " << top;
  }
  EXPECT_GT(picture.Count(221, 91, 419, 127, clRed), 50) << "the red heading";
}

TEST_F(EndOfFrame, EscapeLimitEndsTheGameEvenWhenTheLevelIsAlsoComplete) {
  struct Case {
    Counters counters;
    bool gameOver;
  };
  const Case cases[] = {
      {{0, 1, 0}, false},   // one escape is tolerated
      {{0, 2, 0}, true},    // the second ends the run
      {{18, 2, 30}, true},  // the last fly escaped onto the limit: no statistics
      {{19, 1, 30}, false},
  };
  for (const Case& c : cases) {
    GameHarness game;
    SetCounters(game, c.counters);
    int presentsAtMessage = -1;
    game.dialogs.onShow = [&] {
      if (presentsAtMessage < 0) presentsAtMessage = game.screen.presents;
    };
    game.RunTick(16);
    const bool over = !game.dialogs.messages.empty();
    EXPECT_EQ(over, c.gameOver) << c.counters.shot << " shot, " << c.counters.escaped << " escaped";
    if (!over) continue;
    EXPECT_EQ(game.dialogs.messages[0].Text, "Prohrál jsi!!");
    EXPECT_EQ(game.dialogs.messages[0].Caption, "Zevlon2");
    EXPECT_EQ(game.dialogs.messages[0].Icon, MessageIcon::Warning);
    EXPECT_EQ(presentsAtMessage, 1) << "the final frame is presented before the message box";
    EXPECT_FALSE(game.W().Timer.Enabled());
    EXPECT_FALSE(game.W().StatPanel.Visible());
    EXPECT_EQ(game.W().DXD.GetCursor(), Cursor::None) << "game over leaves the pointer hidden";
    ASSERT_EQ(game.dialogs.prompts.size(), 1u);
    EXPECT_EQ(game.dialogs.prompts[0].Caption, "Top 10");
    EXPECT_EQ(game.dialogs.prompts[0].Text, "Zapiš své jméno:");
  }
}

TEST_F(EndOfFrame, NameConfirmedEntersSavesAndShowsTheTable) {
  h.G().LevelState.TotalShot = 57;
  h.G().LevelState.TotalEscaped = 9;
  SetCounters(h, {7, 2, 40});
  h.dialogs.answers.push_back({true, "Čestmír"});
  h.RunTick(16);
  const std::vector<uint8_t> file = ReadScoreFile();
  ASSERT_EQ(file.size(), 250u);
  const std::vector<uint8_t> first(file.begin(), file.begin() + 17);
  // Kills 57, Escapes 9, Level 1, 7 characters in Windows-1250 ("Č" is 0xC8, "í" 0xED).
  EXPECT_EQ(first, (std::vector<uint8_t>{57, 0, 0, 0, 9, 0, 0, 0, 1, 7, 0xC8, 'e', 's', 't', 'm', 0xED, 'r'}));
  EXPECT_TRUE(h.W().TopTenPanel.Visible());
  EXPECT_EQ(h.W().Label9.Caption, "1. Čestmír");
  EXPECT_EQ(h.W().Label9.Hint, "Zastřelil: 57 ; Úroveň: 1");
  EXPECT_EQ(h.W().Label10.Caption, "2. ");
}

// In the page a dialog is answered from a later frame, after the tick that
// showed it has returned: the prompt comes only once the message is closed,
// and the entry, the save and the table only once the name is confirmed.
TEST_F(EndOfFrame, DialogsAnsweredAfterTheTickLeadOnInTurn) {
  h.G().LevelState.TotalShot = 57;
  SetCounters(h, {7, 2, 40});
  h.dialogs.holdAnswers = true;
  h.dialogs.answers.push_back({true, "Eva"});
  h.RunTick(16);
  ASSERT_TRUE(h.dialogs.HoldsAnswer());
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_TRUE(h.dialogs.prompts.empty());
  EXPECT_FALSE(h.W().Timer.Enabled());
  h.dialogs.AnswerHeld();  // "Prohrál jsi!!" closed
  ASSERT_EQ(h.dialogs.prompts.size(), 1u);
  EXPECT_EQ(h.dialogs.prompts[0].Text, "Zapiš své jméno:");
  EXPECT_FALSE(std::filesystem::exists("HiScore.Dat"));
  EXPECT_EQ(h.G().TopTen.Rank(1).Kills, 0u);
  h.dialogs.AnswerHeld();  // the name confirmed
  EXPECT_EQ(ReadScoreFile().size(), 250u);
  EXPECT_TRUE(h.W().TopTenPanel.Visible());
  EXPECT_EQ(h.W().Label9.Caption, "1. Eva");
  EXPECT_FALSE(h.dialogs.HoldsAnswer());
}

TEST_F(EndOfFrame, CancelEntersAndSavesNothing) {
  h.G().LevelState.TotalShot = 57;
  SetCounters(h, {7, 2, 40});
  h.dialogs.answers.push_back({false, ""});
  h.RunTick(16);
  EXPECT_FALSE(std::filesystem::exists("HiScore.Dat"));
  EXPECT_FALSE(h.W().TopTenPanel.Visible());
  EXPECT_EQ(h.G().TopTen.Rank(1).Kills, 0u);
  EXPECT_FALSE(h.W().Timer.Enabled());
}

TEST_F(EndOfFrame, LongNameKeepsFifteenCharactersAndZeroKillsStillRewriteTheFile) {
  h.G().LevelState.TotalShot = 3;
  SetCounters(h, {3, 2, 5});
  h.dialogs.answers.push_back({true, "Příliš žluťoučký kůň"});  // 20 characters
  h.RunTick(16);
  EXPECT_EQ(h.W().Label9.Caption, "1. Příliš žluťoučk");

  GameHarness zero;  // a run with no kill: not entered, but saved and shown
  SetCounters(zero, {0, 2, 5});
  zero.dialogs.answers.push_back({true, "Nula"});
  zero.RunTick(16);
  const std::vector<uint8_t> file = ReadScoreFile();
  ASSERT_EQ(file.size(), 250u);
  EXPECT_EQ(file[9], 15) << "the first run's entry is still rank 1, nothing was added";
  EXPECT_TRUE(zero.W().TopTenPanel.Visible());
}

TEST_F(EndOfFrame, FailedSaveIsReportedAndLeavesTheTickStopped) {
  std::filesystem::create_directory("HiScore.Dat");  // cannot be replaced by a file
  h.G().LevelState.TotalShot = 12;
  SetCounters(h, {2, 2, 5});
  h.dialogs.answers.push_back({true, "Eva"});
  h.RunTick(16);
  ASSERT_EQ(h.dialogs.messages.size(), 2u);
  EXPECT_EQ(h.dialogs.messages[1].Text, "File access denied.");
  EXPECT_EQ(h.dialogs.messages[1].Caption, "Zevlon 2");
  EXPECT_EQ(h.dialogs.messages[1].Icon, MessageIcon::Error);
  EXPECT_FALSE(h.W().TopTenPanel.Visible());
  EXPECT_FALSE(h.W().Timer.Enabled());
  EXPECT_EQ(h.G().TopTen.Rank(1).Kills, 12u) << "the entry stays in the table in memory";
}

// In the page the lock and the store answer from the message loop: the table
// is written once the lock is had, and shown once it is stored and let go. A
// store that fails then throws from its answer, for the loop to report.
TEST_F(EndOfFrame, SaveGoesOnAsTheLockAnswers) {
  for (const int flushError : {0, ENOSPC}) {
    SCOPED_TRACE(flushError);
    std::filesystem::remove("HiScore.Dat");
    GameHarness g;
    g.scoreLock->answerLater = true;
    g.scoreLock->flushError = flushError;
    g.G().LevelState.TotalShot = 12;
    SetCounters(g, {2, 2, 5});
    g.dialogs.answers.push_back({true, "Eva"});
    g.RunTick(16);
    EXPECT_EQ(g.scoreLock->calls, (std::vector<std::string>{"lock"}));
    EXPECT_FALSE(std::filesystem::exists("HiScore.Dat"));
    g.scoreLock->AnswerHeld();  // the lock is had
    EXPECT_EQ(g.scoreLock->calls, (std::vector<std::string>{"lock", "flush"}));
    EXPECT_EQ(ReadScoreFile().size(), 250u);
    EXPECT_FALSE(g.W().TopTenPanel.Visible());
    if (flushError == 0) {
      g.scoreLock->AnswerHeld();  // stored
      EXPECT_TRUE(g.W().TopTenPanel.Visible());
      EXPECT_EQ(g.W().Label9.Caption, "1. Eva");
    } else {
      EXPECT_THROW(g.scoreLock->AnswerHeld(), EInOutError);
      EXPECT_FALSE(g.W().TopTenPanel.Visible());
    }
    EXPECT_EQ(g.scoreLock->calls, (std::vector<std::string>{"lock", "flush", "unlock"}));
    EXPECT_FALSE(g.scoreLock->HoldsAnswer());
  }
}

// Every save takes the lock all copies of the game share, flushes the written
// file while holding it (the browser's store needs that; elsewhere it does
// nothing) and lets go. A lock another copy keeps too long, or a refused flush,
// is a failed save, reported as one, with the entry kept in memory.
TEST_F(EndOfFrame, SaveHoldsTheLockAndItsFailuresAreReportedLikeAFailedSave) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* what;
    int lockError;
    int flushError;
    Calls calls;
    const char* report;  // the second message box, null when the save succeeds
    bool written;
  } cases[] = {
      {"saved", 0, 0, {"lock", "flush", "unlock"}, nullptr, true},
      {"lock kept by another copy", EWOULDBLOCK, 0, {"lock"}, "File locked by another program.", false},
      {"store unreadable", EIO, 0, {"lock"}, "I/O error 5.", false},
      {"store full", 0, ENOSPC, {"lock", "flush", "unlock"}, "Disk full.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("HiScore.Dat");
    GameHarness g;
    g.scoreLock->lockError = c.lockError;
    g.scoreLock->flushError = c.flushError;
    g.G().LevelState.TotalShot = 12;
    SetCounters(g, {2, 2, 5});
    g.dialogs.answers.push_back({true, "Eva"});
    g.RunTick(16);
    EXPECT_EQ(g.scoreLock->calls, c.calls);
    EXPECT_EQ(std::filesystem::exists("HiScore.Dat"), c.written);
    if (c.report == nullptr) {
      EXPECT_EQ(g.dialogs.messages.size(), 1u) << "only the game-over message";
      EXPECT_TRUE(g.W().TopTenPanel.Visible());
      continue;
    }
    ASSERT_EQ(g.dialogs.messages.size(), 2u);
    EXPECT_EQ(g.dialogs.messages[1].Text, c.report);
    EXPECT_EQ(g.dialogs.messages[1].Caption, "Zevlon 2");
    EXPECT_EQ(g.dialogs.messages[1].Icon, MessageIcon::Error);
    EXPECT_FALSE(g.W().TopTenPanel.Visible());
    EXPECT_FALSE(g.W().Timer.Enabled());
    EXPECT_EQ(g.G().TopTen.Rank(1).Kills, 12u) << "the entry stays in the table in memory";
  }
}

// Two windows of the game in one folder, both started before either run ends:
// the second to save shows, and stores, both entries.
TEST_F(EndOfFrame, TwoCopiesInOneFolderBothKeepTheirEntries) {
  GameHarness b;  // started while the first copy (h) still plays
  h.G().LevelState.TotalShot = 27;
  h.G().LevelState.TotalEscaped = 2;
  SetCounters(h, {2, 2, 5});
  h.dialogs.answers.push_back({true, "Alfa"});
  h.RunTick(16);
  ASSERT_TRUE(h.W().TopTenPanel.Visible());

  b.G().LevelState.TotalShot = 26;
  b.G().LevelState.TotalEscaped = 3;
  SetCounters(b, {2, 2, 5});
  b.dialogs.answers.push_back({true, "Beta"});
  b.RunTick(16);
  ASSERT_TRUE(b.W().TopTenPanel.Visible());
  EXPECT_EQ(b.W().Label9.Caption, "1. Alfa");
  EXPECT_EQ(b.W().Label10.Caption, "2. Beta");
  EXPECT_EQ(b.W().Label11.Caption, "3. ");
  const std::vector<uint8_t> file = ReadScoreFile();
  ASSERT_EQ(file.size(), 250u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 14), (std::vector<uint8_t>{27, 0, 0, 0, 2, 0, 0, 0, 1, 4, 'A', 'l', 'f', 'a'}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 25, file.begin() + 39), (std::vector<uint8_t>{26, 0, 0, 0, 3, 0, 0, 0, 1, 4, 'B', 'e', 't', 'a'}));
}

TEST_F(EndOfFrame, NextLevelCarriesOnWithMoreFliesAndAmmunition) {
  SetCounters(h, {20, 0, 25});
  h.G().Ammo = 7;
  h.RunTick(16);
  ASSERT_TRUE(h.W().StatPanel.Visible());
  h.W().Button3Click();
  const TLevelState& ls = h.G().LevelState;
  EXPECT_EQ(ls.Level, 2);
  EXPECT_EQ(ls.FliesTotal, 40u);
  EXPECT_EQ(ls.FliesToRelease, 40u);
  EXPECT_EQ(ls.EscapeLimit, 4u);
  EXPECT_EQ(ls.FliesShot + ls.FliesEscaped + ls.ShotsFired, 0u);
  EXPECT_EQ(h.G().Ammo, 57);
  EXPECT_FALSE(h.W().StatPanel.Visible());
  EXPECT_EQ(h.W().DXD.GetCursor(), Cursor::None);
  EXPECT_TRUE(h.W().Timer.Enabled());
}

TEST_F(EndOfFrame, LevelAfter255IsZeroAndEndsTheGameInItsFirstFrame) {
  h.G().LevelState.Level = 255;
  h.W().Button3Click();
  EXPECT_EQ(h.G().LevelState.Level, 0);
  EXPECT_EQ(h.G().LevelState.FliesTotal, 0u);
  EXPECT_EQ(h.G().LevelState.EscapeLimit, 0u);
  h.RunTick(16);
  ASSERT_FALSE(h.dialogs.messages.empty());
  EXPECT_EQ(h.dialogs.messages[0].Text, "Prohrál jsi!!");
}

}  // namespace
}  // namespace zevlon
