/*
 * Shows messages in SDL's simple message box, parented to the screen's window; text entry is not
 * offered.
 */
#include "platform/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sdl_screen.h"

namespace zevlon {

void SdlDialogs::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  // SDL needs null-terminated strings, which a string_view does not promise.
  const std::string t(text), c(caption);
  const Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                       : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                      : SDL_MESSAGEBOX_INFORMATION;
  if (icon == MessageIcon::Error) std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), screen_.Window());
}

// Reports no input and leaves value untouched.
bool SdlDialogs::InputQuery(std::string_view, std::string_view, std::string&) { return false; }

}  // namespace zevlon
