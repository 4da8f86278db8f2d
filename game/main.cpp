// Zevlon 2: program entry. Creates the game window on the real screen, sound
// device and clocks, shows it full screen and runs the message loop.
//
// The one option, --user-dir, is what the desktop menu entry passes: the game
// then keeps its top-ten file in the per-user data folder instead of the
// current one, which a menu chooses at random.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/play_game.h"
#include "system/user_data_folder.h"

int main(int argc, char** argv) {
  using namespace zevlon;
  if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--user-dir") != 0)) {
    std::fprintf(stderr, "usage: zevlon2 [--user-dir]\n");
    return 2;
  }
  if (argc == 2) {
    // Without its folder the game still plays; the scores then stay here.
    const std::string problem = EnterUserDataFolder();
    if (!problem.empty()) std::fprintf(stderr, "zevlon2: %s; the top-ten file stays in the current folder\n", problem.c_str());
  }
  return PlayGame({});
}
