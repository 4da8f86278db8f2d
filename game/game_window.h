// The game window: its components (display, picture and sound lists, sprite
// engine, frame timer), the game's state, start-up and the frame tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/step_list.h"
#include "state/globals.h"
#include "state/random.h"
#include "game/window_design.h"
#include "scores/score_file_lock.h"
#include "system/clock.h"
#include "toolkit/dialogs.h"
#include "drawing/display.h"
#include "toolkit/form.h"
#include "system/frame_timer.h"
#include "drawing/image_list.h"
#include "system/sound.h"
#include "scene/sprite.h"
#include "scene/world.h"

namespace zevlon {

// What the window needs of the machine; tests pass fakes.
struct WindowServices {
  Screen& screen;
  SoundDevice& sound;
  Dialogs& dialogs;
  Clock& tickCount;   // the system tick count: GameTime
  Clock& timerClock;  // the frame timer's clock: LagCount
  std::function<uint32_t()> timeOfDay;  // ms since midnight UTC: the random seed
  // The lock every copy of the game takes around a save of the score file:
  // the platform's own unless a test passes another.
  std::shared_ptr<ScoreFileLock> scoreFileLock = MakeScoreFileLock();
  // Told as each piece of the window's construction is done (its name); the
  // page marks it on its performance timeline. Nothing by default.
  std::function<void(const char* step)> startupStepDone = nullptr;
  // Whether the score file can be read yet, where it is brought in from
  // outside the program (the page's storage, read while the pictures load):
  // the start-up's step that reads the top ten waits for it. Always, by default.
  StepList::Ready scoresReadable = nullptr;
};

// The designed panels and controls come from TWindowDesign: HlavniF.Panel1,
// HlavniF.Zvuk.Checked and so on.
class THlavniF : public TForm, public TWindowDesign {
 public:
  // Creates the components from the design, loads the pictures and sounds,
  // runs FormCreate and reads the top ten. Given startup, these are added to
  // it as steps instead, for the program to run around showing the window:
  // the top ten last of all (StepList::AddLast), so that the first picture
  // need not wait for a score file still on its way; the game's ticks start
  // only once the start-up's steps have all run.
  explicit THlavniF(WindowServices services, StepList* startup = nullptr);
  ~THlavniF() override;

  // Components, in the order of the design.
  Display DXD;
  ImageList ImList;
  TDXSpriteEngine SpEng;
  FrameTimer Timer;
  WaveList WavList;

  // The game's state and its random generator.
  Globals G;
  TRandom Rnd;
  World Scene;

  // Window origin on the screen; the picture fills the screen, so it is (0, 0).
  int Left = 0;
  int Top = 0;

  // Start-up and display life.
  void FormCreate();
  void LoadTopTen();
  void DXDInitialize();
  void DXDFinalize();

  // The frame tick: eleven steps in this order.
  void TimerTimer(int32_t LagCount);
  // The game as it stands, drawn without a tick: nothing moves, fires or
  // appears and no game time passes. Presented, it is what a window that
  // starts without the focus (a page in another page's frame) shows until
  // its first tick.
  void DrawStill();
  // The status line's face opened, and then its texts measured as the first
  // picture will draw them: steps of the start-up of their own, so that the
  // first text's costs (the face, its glyphs) do not fall on the first
  // picture. They draw nothing.
  void OpenStatusLineFace();
  void PrepareStatusLine();

  // Mouse on the drawing surface: the trigger.
  void DXDMouseDown(MouseButton button, int x, int y);
  void DXDMouseUp(MouseButton button, int x, int y);
  // Keys on the drawing surface and on the window itself.
  void DXDKeyDown(int key);
  void FormKeyDown(int key);

  // Frame steps owned by the game core.
  void FiringStep();       // step 3
  void ClearStatusBar();   // step 9
  void DrawStatusLine();   // step 10
  void EndOfFrame();       // step 11

  // Level end and game over.
  bool LevelFinished() const;
  void Button3Click();  // the statistics panel's "Pokračovat": the next level

  // The pause menu and the top-ten panel's button.
  void TogglePause();
  void Button1Click();  // "Konec"
  void Button2Click();  // the menu's "Pokračovat"
  void Button4Click();  // the top-ten panel's "Pokračovat"
  void Button5Click();  // "Top 10"

  // Whether the sound check box is ticked.
  bool SoundOn() const;

  // The user's decimal separator for the hit percentage, read at start-up.
  char DecimalSeparator = '.';

  // Fills the top-ten panel's rank lines from G.TopTen and shows the panel.
  void ShowTopTen();

  WindowServices Services;

 private:
  void WireHandlers();
  void StartupStepDone(const char* step);
  // The game-over message, then the name prompt.
  void GameOver();
  // The named run into the top ten, the table saved and shown.
  void EnterScore(const std::string& name);
};

}  // namespace zevlon
