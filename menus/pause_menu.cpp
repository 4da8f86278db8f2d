// The pause menu on Esc, its buttons, and the top-ten panel's "Pokračovat".
#include "game/game_window.h"

namespace zevlon {

namespace {
// The farewell after a run's top-ten table; the address is the maker's page.
constexpr const char* kFarewell =
    "Děkujeme Vám, že jste strávili čas nad touto hříčkou. ORVEX Software - https://zevlon2.example.org";
}  // namespace

void THlavniF::TogglePause() {
  // Looks at nothing else: closing the menu starts the frame tick whatever
  // else is on screen, so a panel underneath gets one more frame.
  if (G.MenuShown) {
    Timer.SetEnabled(true);
    Panel1.Hide();
    DXD.SetCursor(Cursor::None);
  } else {
    Timer.SetEnabled(false);
    Panel1.Show();
    DXD.SetCursor(Cursor::Default);
  }
  G.MenuShown = !G.MenuShown;
}

void THlavniF::DXDKeyDown(int key) {
  if (key == VK_ESCAPE) TogglePause();
  FocusSurface();
}

void THlavniF::FormKeyDown(int key) {
  if (key == VK_ESCAPE) TogglePause();
  FocusSurface();
}

void THlavniF::Button1Click() { Close(); }

void THlavniF::Button2Click() {
  TogglePause();
  FocusSurface();
}

void THlavniF::Button5Click() {
  G.TopTenFromMenu = true;
  ShowTopTen();
}

void THlavniF::Button4Click() {
  TopTenPanel.Hide();
  if (G.TopTenFromMenu) {
    G.TopTenFromMenu = false;
    return;
  }
  Services.dialogs.MessageBox(kFarewell, "Zevlon2", MessageIcon::Information, [this] { Close(); });
}

}  // namespace zevlon
