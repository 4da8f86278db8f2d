// What the X test tools share: the window named on the command line, on the
// display of $DISPLAY, and a WM_PROTOCOLS message sent to it as a window
// manager sends one.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Opens the display and reads WINDOW_ID; on failure says why and gives the
// tool's exit status (2: usage, 1: no display), else 0.
inline int OpenToolWindow(int argc, char** argv, const char* tool, Display*& display, Window& window) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open display\n", tool);
    return 1;
  }
  window = std::strtoul(argv[1], nullptr, 0);
  return 0;
}

// WM_PROTOCOLS with the given protocol (WM_DELETE_WINDOW, WM_TAKE_FOCUS).
inline void SendWmProtocol(Display* display, Window window, Atom protocol, Time time) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(protocol);
  event.xclient.data.l[1] = static_cast<long>(time);
  XSendEvent(display, window, False, NoEventMask, &event);
}
