// Test tool: gives an X window the keyboard focus as a window manager does
// when the player clicks it (ICCCM 4.1.7): a window that takes input gets the
// X focus, and one that lists WM_TAKE_FOCUS in its WM_PROTOCOLS is asked to
// take it. Wine's windows take no input directly and activate only when
// asked; SDL's windows take the X focus. Usage: x_focus_window WINDOW_ID
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "x_tool.h"

namespace {

bool TakesInput(Display* display, Window window) {
  XWMHints* hints = XGetWMHints(display, window);
  // Without the input hint a window manager gives the focus (ICCCM).
  const bool input = !hints || !(hints->flags & InputHint) || hints->input;
  if (hints) XFree(hints);
  return input;
}

bool ListsProtocol(Display* display, Window window, Atom protocol) {
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == protocol;
  XFree(protocols);
  return found;
}

// The server's time now, as a window manager passes it with WM_TAKE_FOCUS (a
// program may refuse CurrentTime there): the time stamp of a property change
// on a window of the tool's own.
Time ServerTime(Display* display) {
  const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, own, PropertyChangeMask);
  const Atom name = XInternAtom(display, "ZEVLON_TEST_TIME", False);
  XChangeProperty(display, own, name, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(display, own, PropertyChangeMask, &event);
  XDestroyWindow(display, own);
  return event.xproperty.time;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = nullptr;
  Window window = 0;
  if (const int status = OpenToolWindow(argc, argv, "x_focus_window", display, window)) return status;
  const Time now = ServerTime(display);
  if (TakesInput(display, window)) XSetInputFocus(display, window, RevertToPointerRoot, now);
  const Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
  if (ListsProtocol(display, window, takeFocus)) SendWmProtocol(display, window, takeFocus, now);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
