// The per-user folder of the top-ten file when the game is started from the
// desktop menu: which folder the environment names, and creating and entering it.
#include "system/posix/xdg_data_folder.h"
#include "system/user_data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace zevlon {
namespace {

struct FolderCase {
  const char* Name;
  const char* XdgDataHome;
  const char* Home;
  const char* Expected;  // null: no folder
};

TEST(UserDataFolder, FollowsTheXdgRules) {
  const FolderCase cases[] = {
      {"data home set", "/data/me", "/home/me", "/data/me/zevlon2"},
      {"data home with a trailing slash", "/data/me/", "/home/me", "/data/me/zevlon2"},
      {"data home unset", nullptr, "/home/me", "/home/me/.local/share/zevlon2"},
      {"data home empty", "", "/home/me", "/home/me/.local/share/zevlon2"},
      {"relative data home is ignored", "share", "/home/me", "/home/me/.local/share/zevlon2"},
      {"dot-dot is resolved, not followed past the end", "/data/me/../you", "/home/me", "/data/you/zevlon2"},
      {"relative home and no data home", nullptr, "me", nullptr},
      {"nothing set", nullptr, nullptr, nullptr},
  };
  for (const FolderCase& c : cases) {
    const auto folder = UserDataFolder(c.XdgDataHome, c.Home);
    if (c.Expected == nullptr) {
      EXPECT_FALSE(folder.has_value()) << c.Name << ": expected no folder, got " << folder->string();
    } else {
      ASSERT_TRUE(folder.has_value()) << c.Name << ": expected " << c.Expected << ", got none";
      EXPECT_EQ(folder->string(), c.Expected) << c.Name;
    }
  }
}

TEST(UserDataFolder, MissingLevelsAreCreatedPrivateAndEntered) {
  testing::ScratchDir scratch;
  const std::filesystem::path base = scratch.Path();
  std::filesystem::create_directory(base / "home");
  const std::filesystem::path folder = base / "home" / ".local" / "share" / "zevlon2";

  EXPECT_EQ(EnterFolder(folder), "");
  EXPECT_EQ(std::filesystem::current_path(), folder);
  for (const auto& level : {base / "home" / ".local", folder}) {
    struct stat info {};
    ASSERT_EQ(::stat(level.c_str(), &info), 0) << level;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
  }
  // An existing folder is entered as it is.
  std::filesystem::current_path(base);
  EXPECT_EQ(EnterFolder(folder), "");
  EXPECT_EQ(std::filesystem::current_path(), folder);
}

TEST(UserDataFolder, AFileInTheWayIsReportedAndTheFolderKept) {
  testing::ScratchDir scratch;
  const std::filesystem::path base = scratch.Path();
  std::ofstream(base / "zevlon2") << "not a folder";

  const std::string problem = EnterFolder(base / "zevlon2");
  EXPECT_NE(problem.find((base / "zevlon2").string()), std::string::npos) << problem;
  EXPECT_EQ(std::filesystem::current_path(), base);
}

// A folder whose path is longer than the system allows (each level within the
// name limit, the whole beyond PATH_MAX): nothing is left of it, and the game
// stays where it was.
TEST(UserDataFolder, APathTooLongToMakeLeavesNothingBehind) {
  testing::ScratchDir scratch;
  const std::filesystem::path base = scratch.Path();
  std::filesystem::path folder = base;
  for (int level = 0; level < 20; ++level) folder /= std::string(250, static_cast<char>('a' + level));

  const std::string problem = EnterFolder(folder);
  EXPECT_NE(problem.find("File name too long"), std::string::npos) << problem;
  EXPECT_TRUE(std::filesystem::is_empty(base)) << "levels of the long path were left behind";
  EXPECT_EQ(std::filesystem::current_path(), base);
}

}  // namespace
}  // namespace zevlon
