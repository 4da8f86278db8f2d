// A fresh temporary folder that is the current directory while the object
// lives, for tests of code that works on bare file names such as the score file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zevlon::testing {

class ScratchDir {
 public:
  // Makes the folder in the system's temporary folder ($TMPDIR or /tmp, on
  // Windows %TMP%) and changes into it; throws
  // std::runtime_error when either fails.
  ScratchDir();
  // The same under the given folder; in the temporary folder when it is empty.
  explicit ScratchDir(const std::string& base);
  // Changes back to the directory current before and removes the folder.
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for byte fixtures; they throw std::runtime_error on failure.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// "8A 9D 61" — bytes as failure messages show them.
std::string HexBytes(std::span<const uint8_t> bytes);
std::string HexBytes(std::string_view bytes);

}  // namespace zevlon::testing
