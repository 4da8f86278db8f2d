// The per-user data folder on Linux, by the XDG base directory rules.
#include "system/posix/xdg_data_folder.h"
#include "system/user_data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zevlon {
namespace {

std::optional<std::filesystem::path> Absolute(const char* value) {
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value).lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home) {
  if (auto data = Absolute(xdgDataHome)) return *data / "zevlon2";
  if (auto base = Absolute(home)) return *base / ".local" / "share" / "zevlon2";
  return std::nullopt;
}

std::string EnterFolder(const std::filesystem::path& folder) {
  // The levels this call made, removed again, deepest first, when a deeper
  // one cannot be made: a path too long for the system must leave nothing.
  std::vector<std::filesystem::path> made;
  auto fail = [&made](std::string problem) {
    for (auto level = made.rbegin(); level != made.rend(); ++level) ::rmdir(level->c_str());
    return problem;
  };
  std::filesystem::path level;
  for (const auto& part : folder) {
    level /= part;
    if (::mkdir(level.c_str(), 0700) == 0) {
      made.push_back(level);
    } else if (errno != EEXIST) {
      return fail("cannot create " + level.string() + ": " + std::strerror(errno));
    }
  }
  if (::chdir(folder.c_str()) != 0) return fail("cannot enter " + folder.string() + ": " + std::strerror(errno));
  return {};
}

std::string EnterUserDataFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  const auto folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), home);
  if (!folder) return "no home folder to keep the scores in";
  return EnterFolder(*folder);
}

}  // namespace zevlon
