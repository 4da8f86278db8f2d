// The start-up set out as steps: the list's order, and a game window whose
// loading waits on the list until the program runs it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/step_list.h"
#include "support/game_harness.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

TEST(StepList, StepsAddedByARunningStepComeRightAfterIt) {
  StepList steps;
  std::string ran;
  steps.Add([&] {
    ran += "a";
    steps.Add([&] {
      ran += "1";
      steps.Add([&] { ran += "x"; });
    });
    steps.Add([&] { ran += "2"; });
  });
  steps.Add([&] { ran += "b"; });
  steps.RunAll();
  EXPECT_EQ(ran, "a1x2b");
  EXPECT_TRUE(steps.Empty());
  EXPECT_FALSE(steps.RunNext());
}

TEST(StepList, AStepThatThrowsLeavesTheRestToRun) {
  StepList steps;
  std::string ran;
  steps.Add([&] {
    steps.Add([&] { ran += "added"; });
    throw std::runtime_error("no screen");
  });
  steps.Add([&] { ran += ",last"; });
  EXPECT_THROW(steps.RunNext(), std::runtime_error);
  // The list is usable again: a step added now goes to the end.
  steps.Add([&] { ran += ",later"; });
  steps.RunAll();
  EXPECT_EQ(ran, "added,last,later");
}

// A step given a readiness waits, and the steps after it with it, until it
// is ready; what came before runs meanwhile.
TEST(StepList, AStepThatIsNotReadyHoldsTheRest) {
  StepList steps;
  std::string ran;
  bool ready = false;
  steps.Add([&] { ran += "a"; });
  steps.Add([&] { ran += "b"; }, [&] { return ready; });
  steps.Add([&] { ran += "c"; });
  steps.RunAll();
  EXPECT_EQ(ran, "a");
  EXPECT_TRUE(steps.Waiting());
  EXPECT_FALSE(steps.Empty());
  EXPECT_FALSE(steps.RunNext()) << "a waiting step ran";
  ready = true;
  EXPECT_FALSE(steps.Waiting());
  steps.RunAll();
  EXPECT_EQ(ran, "abc");
  EXPECT_FALSE(steps.Waiting()) << "an empty list waits for nothing";
}

// Steps set last run after every other step, those added meanwhile and
// those the others add among them, in their own order; one that is not ready
// holds only the steps set last after it.
TEST(StepList, StepsSetLastRunAfterAllTheOthers) {
  StepList steps;
  std::string ran;
  bool ready = false;
  steps.AddLast([&] { ran += "X"; }, [&] { return ready; });
  steps.AddLast([&] { ran += "Y"; });
  steps.Add([&] {
    ran += "a";
    steps.Add([&] { ran += "1"; });
  });
  steps.Add([&] { ran += "b"; });
  steps.RunAll();
  EXPECT_EQ(ran, "a1b");
  EXPECT_TRUE(steps.Waiting());
  EXPECT_FALSE(steps.Empty());
  steps.Add([&] { ran += "c"; });
  EXPECT_FALSE(steps.Waiting()) << "a step added later goes before the waiting last one";
  steps.RunAll();
  EXPECT_EQ(ran, "a1bc");
  ready = true;
  steps.RunAll();
  EXPECT_EQ(ran, "a1bcXY");
  EXPECT_TRUE(steps.Empty());
}

// The page sets the window's loading out as steps and runs them a few at a
// time: until they have run the window holds nothing, and afterwards it is
// the window the desktop builds at once.
TEST(StartupSteps, WindowLoadedByItsStepsIsTheOneBuiltAtOnce) {
  testing::GameHarness atOnce;
  testing::GameHarness harness;
  StepList steps;
  THlavniF stepped(WindowServices{harness.screen, *harness.sound, harness.dialogs, harness.tickCount,
                                  harness.timerClock, [] { return 12345u; }, harness.scoreLock},
                   &steps);
  EXPECT_EQ(stepped.ImList.Count(), 0u) << "a picture was loaded before its step ran";
  EXPECT_EQ(stepped.G.StartTick, 0u) << "FormCreate ran before its step";

  int count = 0;
  while (steps.RunNext()) ++count;
  EXPECT_EQ(count, 7 + 4) << "a step a picture, then the sounds, the status line's face, FormCreate and the top ten";
  ASSERT_EQ(stepped.ImList.Count(), atOnce.W().ImList.Count());
  for (size_t i = 0; i < stepped.ImList.Count(); ++i)
    EXPECT_EQ(stepped.ImList[i].Name(), atOnce.W().ImList[i].Name()) << "picture " << i;
  EXPECT_EQ(stepped.DXD.Colors, atOnce.W().DXD.Colors);
  EXPECT_EQ(stepped.G.StartTick, atOnce.G().StartTick);
  EXPECT_EQ(stepped.G.LevelState.EscapeLimit, 2u);
  EXPECT_EQ(stepped.G.TopTen, atOnce.G().TopTen);
  EXPECT_NO_THROW(stepped.WavList.Find("naboje")) << "the sounds were not loaded";
}

// Where the score file is brought in from outside (the page's storage), the
// pictures, the sounds, FormCreate and what the program sets out after them
// (the first picture) go on meanwhile; the top ten is read only once it is
// there, last of all.
TEST(StartupSteps, TopTenIsReadLastOnceTheScoresAreReadable) {
  testing::ScratchDir dir;  // the game reads HiScore.Dat here
  const TopTen stored = testing::Ranked({MakeScoreEntry(27, 1, 3, "Alfa"), MakeScoreEntry(26, 0, 2, "Beta")});
  testing::WriteFileBytes(kScoreFileName, testing::TableBytes(stored));
  testing::GameHarness atOnce;
  testing::GameHarness harness;
  bool readable = false;
  WindowServices services{harness.screen, *harness.sound, harness.dialogs, harness.tickCount,
                          harness.timerClock, [] { return 12345u; }, harness.scoreLock};
  services.scoresReadable = [&] { return readable; };
  StepList steps;
  THlavniF stepped(std::move(services), &steps);
  bool firstPicture = false;
  steps.Add([&] { firstPicture = true; });

  steps.RunAll();
  EXPECT_EQ(stepped.ImList.Count(), atOnce.W().ImList.Count()) << "the pictures waited for the scores";
  EXPECT_NO_THROW(stepped.WavList.Find("naboje")) << "the sounds waited for the scores";
  EXPECT_EQ(stepped.G.StartTick, atOnce.G().StartTick) << "FormCreate waited for the scores";
  EXPECT_TRUE(firstPicture) << "the first picture waited for the scores";
  EXPECT_TRUE(steps.Waiting());
  EXPECT_EQ(stepped.G.TopTen, TopTen{}) << "the top ten was read before the scores were readable";

  readable = true;
  steps.RunAll();
  EXPECT_TRUE(steps.Empty());
  EXPECT_EQ(atOnce.G().TopTen, stored);
  EXPECT_EQ(stepped.G.TopTen, stored);
}

}  // namespace
}  // namespace zevlon
