/*
 * Builds the game window, sets up the first level and runs the frame tick. The constructor queues
 * the start-up as steps whose order matters: FormCreate builds the colour table from pictures
 * loaded by earlier steps. The display's initialize and finalize handlers switch the frame timer
 * on and off, and the timer's handler calls TimerTimer, which advances the state in G and redraws
 * the back surface.
 */
#include "game/game_window.h"

#include "game/catalogue.h"
#include "game/hit_percentage.h"
#include "scores/score_file.h"
#include "scene/crate.h"
#include "scene/crosshair.h"
#include "scene/fly.h"
#include "scene/scene_setup.h"
#include "system/decimal_separator.h"

namespace zevlon {

// Members are initialised in the order of their declaration, and Services is declared last, so the
// screen, clock and sound are taken from the parameter before it is moved from.
THlavniF::THlavniF(WindowServices services, StepList* startup)
    : DXD(services.screen),
      ImList(&DXD),
      SpEng(DXD),
      Timer(services.timerClock),
      WavList(services.sound),
      Scene{G, Rnd, ImList, WavList, [this] { return SoundOn(); }},
      Services(std::move(services)) {
  StartupStepDone("game window");
  // Without startup the steps go into this local list and have run by the time the constructor
  // returns. With startup it stays empty, and the window must outlive the caller's steps, which
  // capture this.
  StepList now;
  StepList& steps = startup ? *startup : now;
  // The pictures take the longest: a step each.
  LoadPictureCatalogue(ImList, steps, Services.startupStepDone);
  steps.Add([this] {
    LoadSoundCatalogue(WavList);
    StartupStepDone("sounds");
    Timer.OnTimer = [this](int32_t lag) { TimerTimer(lag); };
    DXD.OnInitialize = [this] { DXDInitialize(); };
    DXD.OnStepDone = Services.startupStepDone;
    DXD.OnFinalize = [this] { DXDFinalize(); };
    WireHandlers();
    DecimalSeparator = UserDecimalSeparator();
  });
  steps.Add([this] {
    OpenStatusLineFace();
    StartupStepDone("status line face");
  });
  steps.Add([this] { FormCreate(); });
  // The score file may still be on its way (scoresReadable): the top ten is
  // read after whatever else the start-up has to do, the first picture
  // among it.
  steps.AddLast([this] { LoadTopTen(); }, Services.scoresReadable);
  now.RunAll();
}

// Finalized here, while all members still exist: the OnFinalize handler uses Timer, which is
// destroyed before DXD.
THlavniF::~THlavniF() { DXD.Finalize(); }

void THlavniF::StartupStepDone(const char* step) {
  if (Services.startupStepDone) Services.startupStepDone(step);
}

void THlavniF::WireHandlers() {
  OnSurfaceMouseDown = [this](MouseButton b, int x, int y) { DXDMouseDown(b, x, y); };
  OnSurfaceMouseUp = [this](MouseButton b, int x, int y) { DXDMouseUp(b, x, y); };
  OnSurfaceKeyDown = [this](int key) { DXDKeyDown(key); };
  OnFormKeyDown = [this](int key) { FormKeyDown(key); };
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button3.OnClick = [this] { Button3Click(); };
  Button4.OnClick = [this] { Button4Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  AddPanelsTo(*this);
  OnRepaint = [this] { DXD.Repaint(); };
  OnPointerOverPanel = [this](bool over) { DXD.SetPointerOverControl(over); };
}

// Needs the pictures in ImList, and must come before the first tick or DrawStill, which rely on
// the colours, level and scene set here.
void THlavniF::FormCreate() {
  Rnd.Seed(Services.timeOfDay());
  const ColorTable table = ImList.BuildColorTable();
  StartupStepDone("colour table");
  DXD.Colors = table;
  DXD.DefColors = table;
  TLevelState& ls = G.LevelState;
  ls.Level = 1;
  ls.FliesTotal = 20;
  ls.FliesToRelease = 20;
  ls.FliesShot = 0;
  ls.FliesEscaped = 0;
  // Whole-number division: 20 flies give a limit of 2.
  ls.EscapeLimit = ls.FliesTotal / 10;
  ls.ShotsFired = 0;
  ls.TotalShot = 0;
  ls.TotalEscaped = 0;
  CreateScene(Scene, *SpEng.Engine());
  StartupStepDone("scene");
  // Taken last, so the time spent building the table and scene does not count as game time.
  G.StartTick = Services.tickCount.Milliseconds();
}

void THlavniF::LoadTopTen() {
  G.ScoreFile = LoadScores(G.TopTen);
  StartupStepDone("scores");
}

void THlavniF::DXDInitialize() { Timer.SetEnabled(true); }

void THlavniF::DXDFinalize() { Timer.SetEnabled(false); }

// GameTime is set first because FiringStep compares it with the last shot's time. The fill comes
// before any drawing, and the status line after the sprites, so that it lies on top of them.
void THlavniF::TimerTimer(int32_t LagCount) {
  // The difference stays right across the wrap: a start at 4294967290 and a tick count of 5 give
  // 11.
  G.GameTime = Services.tickCount.Milliseconds() - G.StartTick;  // 1: wraps at 2^32 on purpose
  DXD.BackSurface().Fill(0);                                     // 2
  FiringStep();                                                  // 3
  TrackCrosshair(G, DXD.PointerPosition(), {Left, Top});         // 4
  ScrollBackground(G, LagCount);                                 // 5
  ReleaseFly(Scene);                                             // 6
  DropCrate(Scene);                                              // 7
  SpEng.Move(LagCount);                                          // 8
  SpEng.Dead();
  SpEng.Draw();
  ClearStatusBar();                                              // 9
  DrawStatusLine();                                              // 10
  EndOfFrame();                                                  // 11
}

// Repeats the drawing parts of TimerTimer in the same order (the fill, the sprites, the status
// line), so a change to the drawing there belongs here too.
void THlavniF::DrawStill() {
  DXD.BackSurface().Fill(0);
  SpEng.Draw();
  StartupStepDone("first picture");
  ClearStatusBar();
  DrawStatusLine();
  StartupStepDone("status line");
}

// Scene is given a function that calls this, not a copied value, so it can follow the check box as
// it changes.
bool THlavniF::SoundOn() const { return Zvuk.Checked; }

}  // namespace zevlon
