// The per-user data folder by the XDG base directory rules:
// $XDG_DATA_HOME/zevlon2, or ~/.local/share/zevlon2 when that variable is
// unset, empty or not an absolute path (the rules say to ignore a relative
// one), and entering it (system/user_data_folder.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zevlon {

// The folder from the environment's values: xdgDataHome is $XDG_DATA_HOME and
// home is $HOME, either may be null. Nothing happens on the disk. Empty when
// neither gives an absolute path. The result is lexically normalised, so a
// ".." inside a variable cannot leave the game's own folder at its end.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

// Creates the folder where it is missing (each missing level with mode 0700,
// as the XDG rules ask) and makes it the current directory. Returns an empty
// string on success, otherwise what went wrong, with the path in it; the
// levels it made are then removed again, so a failure leaves nothing behind.
std::string EnterFolder(const std::filesystem::path& folder);

}  // namespace zevlon
