// The game window's designed controls: places, sizes, captions, fonts and tab
// orders as designed, the panels' stacking, and how the window wires them
// (the sound switch, the surface's handlers, repaints, the pointer).
#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"

namespace zevlon {
namespace {

using testing::GameHarness;

// The shared place {220, 90, 420, 390} is 200 x 300 pixels, centred in a 640 x 480 picture: 220
// pixels remain on either side, 90 above and below. Because the panels cover one another, the test
// pins their order in the list as well as their tab orders 1, 2 and 3.
TEST(WindowDesign, PanelsShareOnePlaceHiddenAndStackMenuStatisticsTopTen) {
  GameHarness h;
  const std::vector<TPanel*>& panels = h.W().Panels();
  // A wrong count has to end the test here, since the lines below index the first three entries
  // unchecked.
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0], &h.W().Panel1);
  EXPECT_EQ(panels[1], &h.W().StatPanel);
  EXPECT_EQ(panels[2], &h.W().TopTenPanel);
  int tabOrder = 1;
  for (const TPanel* p : panels) {
    EXPECT_EQ(p->WindowRect(), (Rect{220, 90, 420, 390})) << p->Name;
    EXPECT_FALSE(p->Visible()) << p->Name;
    EXPECT_EQ(p->TabOrder, tabOrder++) << p->Name;
  }
  EXPECT_TRUE(h.W().Zvuk.Checked) << "ticked at start";
}

TEST(WindowDesign, ControlsAsLaidOut) {
  GameHarness h;
  THlavniF& w = h.W();
  // The cases refer to the live controls of the harness's window, so the harness must outlast the
  // table. Right and bottom are left plus width and top plus height: Button2's {20, 60, 180, 100}
  // is a button of 160 x 40 at (20, 60) within its panel.
  struct Case {
    TControl& control;
    TPanel& panel;
    Rect bounds;  // left, top, right, bottom in the panel
    std::string caption;
  } cases[] = {
      {w.Label1, w.Panel1, {1, 10, 199, 46}, "Menu"},
      {w.Button2, w.Panel1, {20, 60, 180, 100}, "Pokračovat"},
      {w.Button5, w.Panel1, {20, 104, 180, 144}, "Top 10"},
      {w.Zvuk, w.Panel1, {24, 188, 121, 205}, "Zvuk"},
      {w.Button1, w.Panel1, {20, 240, 180, 280}, "Konec"},
      {w.Label2, w.StatPanel, {1, 1, 199, 37}, "Další úroveň"},
      {w.Label3, w.StatPanel, {1, 64, 201, 77}, "Label3"},
      {w.Label4, w.StatPanel, {1, 84, 201, 97}, "Label4"},
      {w.Label5, w.StatPanel, {1, 104, 201, 117}, "Label5"},
      {w.Label6, w.StatPanel, {1, 124, 201, 137}, "Label6"},
      {w.Button3, w.StatPanel, {20, 240, 180, 280}, "Pokračovat"},
      {w.Label7, w.TopTenPanel, {1, 1, 199, 37}, "Top 10"},
      {w.Label8, w.TopTenPanel, {1, 37, 199, 50}, "Nejlepší masakrovači"},
      {w.Label9, w.TopTenPanel, {1, 60, 199, 73}, "1"},
      {w.Label14, w.TopTenPanel, {1, 160, 199, 173}, "6"},
      {w.Label16, w.TopTenPanel, {1, 180, 199, 193}, "7"},
      {w.Label19, w.TopTenPanel, {1, 240, 199, 253}, "10"},
      {w.Button4, w.TopTenPanel, {20, 260, 180, 290}, "Pokračovat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.control.Parent(), &c.panel) << c.control.Name;
    const Rect got{c.control.Left, c.control.Top, c.control.Left + c.control.Width, c.control.Top + c.control.Height};
    EXPECT_EQ(got, c.bounds) << c.control.Name << ": expected (" << c.bounds.Left << ", " << c.bounds.Top << ") "
                             << c.bounds.Width() << " x " << c.bounds.Height() << ", got (" << got.Left << ", "
                             << got.Top << ") " << got.Width() << " x " << got.Height();
    // Caption is read through the two derived types, as the table holds plain TControl references.
    // A control that is neither leaves the string empty and so fails against its expected caption.
    std::string caption;
    if (auto* label = dynamic_cast<TLabel*>(&c.control)) caption = label->Caption;
    if (auto* button = dynamic_cast<TButtonControl*>(&c.control)) caption = button->Caption;
    EXPECT_EQ(caption, c.caption) << c.control.Name;
  }
  // Rank labels 1..10 stand 20 pixels apart from top 60.
  for (int rank = 1; rank <= 10; ++rank) EXPECT_EQ(w.RankLabel(rank).Top, 60 + 20 * (rank - 1)) << rank;
}

TEST(WindowDesign, LabelFontsAndLooks) {
  GameHarness h;
  THlavniF& w = h.W();
  struct Case {
    TLabel& label;
    int pixelHeight;  // 0: 8 points
    Rgb color;
    bool bold;
    bool transparent;
    bool autoSize;
    bool showHint;
  } cases[] = {
      {w.Label1, 32, clRed, false, false, false, false}, {w.Label2, 35, clRed, false, false, false, false},
      {w.Label3, 0, clBlack, false, true, false, false}, {w.Label6, 0, clBlack, false, true, false, false},
      {w.Label7, 35, clRed, false, false, false, false}, {w.Label8, 0, clRed, true, false, true, false},
      {w.Label9, 0, clBlack, false, false, false, true}, {w.Label19, 0, clBlack, false, false, false, true},
  };
  for (const Case& c : cases) {
    const TFont& f = c.label.Font;
    EXPECT_EQ(f.Name, "MS Sans Serif") << c.label.Name;
    EXPECT_EQ(f.PixelHeight, c.pixelHeight) << c.label.Name;
    // The point size is compared just for labels whose pixel height is 0; the headings are
    // specified by pixel height, and their Size is left unchecked.
    if (c.pixelHeight == 0) {
      EXPECT_EQ(f.Size, 8) << c.label.Name;
    }
    EXPECT_EQ(f.Color, c.color) << c.label.Name;
    EXPECT_EQ(f.Bold, c.bold) << c.label.Name;
    EXPECT_EQ(c.label.Transparent, c.transparent) << c.label.Name;
    EXPECT_EQ(c.label.AutoSize, c.autoSize) << c.label.Name;
    EXPECT_EQ(c.label.ShowHint, c.showHint) << c.label.Name;
    EXPECT_EQ(c.label.Alignment, TAlignment::taCenter) << c.label.Name;
  }
  // The font-following label keeps the design's 13-pixel height at 8 points.
  w.Label8.AdjustBounds(DefaultTextRenderer());
  // Label8 is the one label in the table with AutoSize set. Its laid-out bounds, {1, 37, 199, 50},
  // are 198 x 13, so adjusting it must give back the same size.
  EXPECT_EQ(w.Label8.Height, 13);
  EXPECT_EQ(w.Label8.Width, 198) << "aligned to the top: the width stays";
}

TEST(WindowDesign, BigHeadingsKeepTheirCharacterHeightWhereTheCaptionFits) {
  GameHarness h;
  THlavniF& w = h.W();
  TextRenderer& text = DefaultTextRenderer();
  // The character height is the em: a 35-pixel em has a line of about 41.
  EXPECT_GT(text.LineHeight(w.Label2.Font), 36);
  // Label2 and Label7 have the same font settings and equal boxes of 198 x 36 pixels, yet are
  // drawn at 32 and 31: the fitted height depends on the caption, so changing a text can change
  // these numbers.
  struct Case {
    TLabel& label;
    int drawnHeight;  // the character height the caption is drawn at
  } cases[] = {
      {w.Label1, 32},  // "Menu" fits whole at its 32 pixels
      {w.Label2, 32},  // "Další úroveň" is wider than 198 pixels at 35
      {w.Label7, 31},  // the p of "Top 10" reaches below 36 pixels at 35
  };
  for (const Case& c : cases) {
    const TFont drawn = text.FittedFont(c.label.Font, c.label.Caption, c.label.Width, c.label.Height);
    EXPECT_EQ(drawn.PixelHeight, c.drawnHeight) << c.label.Name;
  }
}

TEST(WindowDesign, TabOrderOfTheMenu) {
  GameHarness h;
  // Tabbing does not follow the layout from top to bottom: Button1, the lowest on the panel, comes
  // first. Each name is followed by a space, hence the one at the end of the expected string.
  std::string order;
  for (const TButtonControl* c : h.W().Panel1.TabList()) order += c->Name + " ";
  EXPECT_EQ(order, "Button1 Button2 Zvuk Button5 ");
}

TEST(WindowDesign, TheSoundSwitchIsTheCheckBox) {
  GameHarness h;
  EXPECT_TRUE(h.W().SoundOn());
  // The box is changed directly, without a click, and both the window and its scene must report
  // the new state at once.
  h.W().Zvuk.Checked = false;
  EXPECT_FALSE(h.W().SoundOn());
  EXPECT_FALSE(h.W().Scene.SoundOn());
}

InputEvent Mouse(InputEvent::Kind kind, Point p) {
  InputEvent e;
  e.Type = kind;
  e.X = p.X;
  e.Y = p.Y;
  return e;
}

TEST(WindowDesign, AClickOnAPanelButtonDoesNotReachTheSurfacesMouseDown) {
  GameHarness h;
  THlavniF& w = h.W();
  int surfaceDowns = 0;
  // The handler already installed is copied before it is replaced, so the counting wrapper can
  // pass the press on to it. Calling w.OnSurfaceMouseDown from inside the wrapper would call the
  // wrapper itself without end.
  const auto dxdMouseDown = w.OnSurfaceMouseDown;
  w.OnSurfaceMouseDown = [&](MouseButton b, int x, int y) {
    ++surfaceDowns;
    dxdMouseDown(b, x, y);
  };
  int clicks = 0;
  // This replaces the button's handler, so the click is counted and nothing else is done by it.
  w.Button2.OnClick = [&] { ++clicks; };
  w.Panel1.Show();
  // The point is in window coordinates: the panel starts at (220, 90) and Button2 covers (20, 60)
  // to (180, 100) in it, so the button spans (240, 150) to (400, 190) with its middle at (320,
  // 170). The later press at (100, 100) lies left of the panel.
  const Point button{320, 170};
  w.HandleInput(Mouse(InputEvent::Kind::MouseDown, button));
  w.HandleInput(Mouse(InputEvent::Kind::MouseUp, button));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(surfaceDowns, 0);
  EXPECT_FALSE(h.G().TriggerHeld);
  w.HandleInput(Mouse(InputEvent::Kind::MouseDown, {100, 100}));
  EXPECT_EQ(surfaceDowns, 1) << "beside the panel the surface gets it";
}

TEST(WindowDesign, ShowingAndHidingPanelsRepaintsAndTheArrowShowsOverThem) {
  GameHarness h;
  THlavniF& w = h.W();
  w.HandleInput(Mouse(InputEvent::Kind::MouseMove, {300, 200}));
  EXPECT_EQ(h.screen.cursor, Cursor::None) << "no pointer during play";
  // Repaints are counted from here, so those made while the window was set up do not matter.
  const int repaints = h.screen.repaints;
  w.TopTenPanel.Show();
  // The mouse has not moved since the panel appeared under it at (300, 200); the arrow must show
  // without another move event.
  w.Idle(0);
  EXPECT_EQ(h.screen.repaints, repaints + 1);
  EXPECT_EQ(h.screen.cursor, Cursor::Default) << "the arrow over the panel";
  w.HandleInput(Mouse(InputEvent::Kind::MouseMove, {10, 10}));
  EXPECT_EQ(h.screen.cursor, Cursor::None) << "the surface's own setting beside it";
  w.HandleInput(Mouse(InputEvent::Kind::MouseMove, {300, 200}));
  w.TopTenPanel.Hide();
  w.Idle(10);
  // Exactly one more than after the panel was shown: hiding it accounts for this repaint, and the
  // two pointer moves in between, off the panel and back, must add none.
  EXPECT_EQ(h.screen.repaints, repaints + 2);
  EXPECT_EQ(h.screen.cursor, Cursor::None);
  w.Idle(20);
  EXPECT_EQ(h.screen.repaints, repaints + 2) << "nothing changed: no repaint";
}

}  // namespace
}  // namespace zevlon
