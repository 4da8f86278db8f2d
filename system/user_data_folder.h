// The per-user folder that keeps the top-ten file when the game is started
// from the desktop menu (the option --user-dir): on Linux $XDG_DATA_HOME/zevlon2
// or ~/.local/share/zevlon2 (system/posix/xdg_data_folder.h), on Windows
// zevlon2 in the user's roaming application data (%APPDATA%). Each platform's
// part is in its folder of system/; the build picks one.
#pragma once

#include <string>

namespace zevlon {

// Finds the folder from the real environment, creates it where it is missing
// and makes it the current directory, so the score file, opened by its bare
// name, lands there. Returns an empty string on success, otherwise what went
// wrong, with the path in it; a failure leaves no folder made behind.
std::string EnterUserDataFolder();

}  // namespace zevlon
