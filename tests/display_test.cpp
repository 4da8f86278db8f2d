// The display's life: initialisation order, the failed mode switch, drawing
// only while initialised.
#include "drawing/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zevlon {
namespace {

// Runs Display against a fake screen that counts presents, remembers the cursor and can be told to
// fail on opening. Handlers and converters are attached before Initialize, because it is
// Initialize that calls them, and they only leave a trace for the test to compare. Flip is called
// outside the initialised state on purpose, to show that it then presents nothing.
TEST(Display, FailedScreenRaisesTheModeErrorAndStaysUninitialised) {
  testing::FakeScreen screen;
  screen.failOpen = true;
  Display display(screen);
  bool initialised = false;
  display.OnInitialize = [&] { initialised = true; };
  try {
    display.Initialize();
    FAIL() << "expected DisplayError";
  } catch (const DisplayError& e) {
    EXPECT_STREQ(e.what(), "Display mode cannot be changed (640x480 8bit)");
  }
  EXPECT_FALSE(display.Initialized());
  EXPECT_FALSE(initialised) << "the handler that starts the frame tick is not called";
  display.Flip();
  EXPECT_EQ(screen.presents, 0);
}

TEST(Display, InitialisationCallsTheHandlerBeforeConvertingPictures) {
  testing::FakeScreen screen;
  Display display(screen);
  std::vector<std::string> order;
  display.OnInitialize = [&] { order.push_back("initialize"); };
  // Handlers and converter write to one list, so their relative order is checked and not just that
  // each ran.
  display.AddConverter([&](const ColorTable&) { order.push_back("convert"); });
  display.OnFinalize = [&] { order.push_back("finalize"); };
  display.Initialize();
  EXPECT_TRUE(display.Initialized());
  display.Flip();
  EXPECT_EQ(screen.presents, 1);
  display.Finalize();
  display.Flip();
  EXPECT_EQ(screen.presents, 1) << "nothing is presented once finalised";
  EXPECT_EQ(order, (std::vector<std::string>{"initialize", "convert", "finalize"}));
}

TEST(Display, CursorSettingReachesTheScreen) {
  testing::FakeScreen screen;
  Display display(screen);
  display.Initialize();
  // Two different values in turn, so at least one of them must change what the fake screen held
  // before.
  display.SetCursor(Cursor::Default);
  EXPECT_EQ(screen.cursor, Cursor::Default);
  display.SetCursor(Cursor::None);
  EXPECT_EQ(screen.cursor, Cursor::None);
}

}  // namespace
}  // namespace zevlon
