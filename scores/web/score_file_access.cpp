// The score file in the page: the page's copy of its files in memory
// (browser_store.js), which the lock reads again from the browser's storage
// and stores back around each save (browser_lock.cpp). A table is written
// whole in one step, so it is always the whole old one or the whole new one.
#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <string>

#include "scores/score_file_access.h"

namespace zevlon {
namespace {

// The size of the named file, or -1 where there is none.
EM_JS(int, StoredFileSizeJs, (const char* name), {
  const bytes = Module.scoreStore.files.get(UTF8ToString(name));
  return bytes ? bytes.length : -1;
});

EM_JS(void, ReadStoredFileJs, (const char* name, unsigned char* into, int size), {
  HEAPU8.set(Module.scoreStore.files.get(UTF8ToString(name)).subarray(0, size), into);
});

EM_JS(void, WriteStoredFileJs, (const char* name, const unsigned char* bytes, int size), {
  Module.scoreStore.files.set(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

}  // namespace

// One folder of files, none of them a link: a file is known by its name.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  if (StoredFileSizeJs(path.c_str()) < 0) return std::nullopt;
  return FileIdentity{0, std::hash<std::string>{}(path)};
}

int ReadStoredTable(const std::string& path, TopTenImage& bytes) {
  const int size = StoredFileSizeJs(path.c_str());
  if (size > 0) ReadStoredFileJs(path.c_str(), bytes.data(), std::min(size, static_cast<int>(bytes.size())));
  return 0;
}

int WriteTable(const std::string& path, const TopTenImage& bytes) {
  WriteStoredFileJs(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return 0;
}

}  // namespace zevlon
