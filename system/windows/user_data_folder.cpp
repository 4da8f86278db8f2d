// The per-user data folder on Windows: zevlon2 in the user's roaming
// application data (%APPDATA%\zevlon2), where SDL keeps a program's own files.
#include <SDL.h>
#include <windows.h>

#include <string>

#include "base/utf8.h"
#include "system/user_data_folder.h"

namespace zevlon {

std::string EnterUserDataFolder() {
  // Finds %APPDATA% and makes the folder where it is missing.
  char* folder = SDL_GetPrefPath("", "zevlon2");
  if (folder == nullptr) return std::string("no per-user folder to keep the scores in: ") + SDL_GetError();
  const std::string path = folder;
  SDL_free(folder);
  const std::u16string wide = Utf16FromUtf8(path);
  if (!SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(wide.c_str()))) {
    return "cannot enter " + path + ": error " + std::to_string(GetLastError());
  }
  return {};
}

}  // namespace zevlon
