/*
 * Gives a test its own folder as the current directory, undoes that afterwards, and moves whole
 * files between disk and byte vectors. The constructor creates the folder, notes the old directory
 * and then switches; the destructor goes back before it deletes. The current directory belongs to
 * the whole process, so objects that overlap must end in reverse order of creation.
 */
#include "support/scratch_dir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace zevlon::testing {

ScratchDir::ScratchDir() : ScratchDir("") {}

ScratchDir::ScratchDir(const std::string& base) {
  const std::filesystem::path under = !base.empty() ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
  // A name no other test picks at the same moment: the clock and a random
  // device (which may be a plain generator on some systems) together.
  std::mt19937_64 random(std::random_device{}() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::path made;
  for (int attempt = 0;; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "zevlon-test-%016llx", static_cast<unsigned long long>(random()));
    made = under / name;
    std::error_code error;
    // For a folder that already exists this returns false with no error set, and the loop draws
    // another name. Any error other than file_exists ends it at once, and so does the 101st failed
    // try.
    if (std::filesystem::create_directory(made, error)) break;
    if (attempt >= 100 || (error && error != std::errc::file_exists)) {
      throw std::runtime_error("cannot make a scratch folder under " + under.string() + ": " + error.message());
    }
  }
  // Private, as mkdtemp makes it; tests open it up where they need to.
  std::filesystem::permissions(made, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  path_ = made.string();
  // Must be read before the switch below, or the destructor would return to the scratch folder
  // itself.
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Leaving first matters: Windows does not remove a process's current directory, and a path_ made
  // from a relative base resolves again only from here.
  std::filesystem::current_path(previous_, ignored);
  // Tests may leave read-only entries behind; make them removable first.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps Windows from turning each 0x0A into 0x0D 0x0A, and trunc drops what a longer
  // old file held.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HexBytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    // The high half comes first, so 0x8A gives "8" and then "A".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string HexBytes(std::string_view bytes) {
  return HexBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace zevlon::testing
