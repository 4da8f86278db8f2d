// The end of every frame: the run goes on, the level is complete, or the game
// is over; and the statistics panel's way on to the next level.
#include <optional>
#include <string>

#include "game/game_window.h"
#include "game/hit_percentage.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"

namespace zevlon {

bool THlavniF::LevelFinished() const {
  const TLevelState& ls = G.LevelState;
  return ls.FliesShot + ls.FliesEscaped == ls.FliesTotal;
}

void THlavniF::EndOfFrame() {
  const TLevelState& ls = G.LevelState;
  // The escape test comes first: a last fly escaping onto the limit ends the
  // game although the level is complete too.
  if (!(ls.FliesEscaped < ls.EscapeLimit)) {
    GameOver();
    return;
  }
  if (LevelFinished()) {
    Label3.Caption = "Zastřelených much: " + std::to_string(ls.FliesShot);
    Label4.Caption = "Zdrhlých much: " + std::to_string(ls.FliesEscaped) + "/" + std::to_string(ls.EscapeLimit);
    Label5.Caption = "Počet vystřelených nábojů: " + std::to_string(ls.ShotsFired);
    Label6.Caption =
        "Pravděpodobnost zásahu: " + HitPercentageText(ls.FliesShot, ls.ShotsFired, DecimalSeparator) + " %";
    Timer.SetEnabled(false);
    StatPanel.Show();
    DXD.SetCursor(Cursor::Default);
  }
  DXD.Flip();
}

void THlavniF::GameOver() {
  Timer.SetEnabled(false);
  // The final state, with its status line, stays on screen under the dialogs.
  DXD.Flip();
  Services.dialogs.MessageBox("Prohrál jsi!!", "Zevlon2", MessageIcon::Warning, [this] {
    Services.dialogs.InputQuery("Top 10", "Zapiš své jméno:", "", [this](std::optional<std::string> name) {
      if (name) EnterScore(*name);
    });
  });
}

void THlavniF::EnterScore(const std::string& name) {
  const TLevelState& ls = G.LevelState;
  const TScoreEntry entry = MakeScoreEntry(ls.TotalShot, ls.TotalEscaped, ls.Level, name);
  InsertScore(G.TopTen, entry);
  // The save joins the entry with what another copy of the game may have
  // stored meanwhile, and the table shown is the one stored, once it is. A
  // failed save ends there: the error reaches the default report and the
  // table is not shown; the entry stays in memory, and the next save stores
  // it too.
  SaveScores(G.TopTen, G.ScoreFile, entry, *Services.scoreFileLock, kScoreFileName, [this] { ShowTopTen(); });
}

void THlavniF::Button3Click() {
  TLevelState& ls = G.LevelState;
  ls.Level = static_cast<uint8_t>(ls.Level + 1);  // one byte: 255 + 1 gives 0
  ls.FliesTotal = ls.Level * 20u;
  ls.FliesToRelease = ls.Level * 20u;
  ls.FliesShot = 0;
  ls.FliesEscaped = 0;
  ls.EscapeLimit = ls.FliesTotal / 10;
  ls.ShotsFired = 0;
  G.Ammo += 50;
  DXD.SetCursor(Cursor::None);
  StatPanel.Hide();
  Timer.SetEnabled(true);
}

}  // namespace zevlon
