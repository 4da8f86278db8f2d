// The window's controls and focus: where the mouse and keys go with the
// panels of the game window's design shown and hidden, pressed buttons, the
// check box, tab order, tooltips, and the classic look they are painted in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window_design.h"
#include "toolkit/control_painter.h"
#include "toolkit/form.h"
#include "support/overlay_picture.h"

namespace zevlon {
namespace {

using testing::OverlayPicture;

// The design's panels on a bare form whose handlers only record what reaches them.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    d.AddPanelsTo(form);
    form.OnSurfaceMouseDown = [this](MouseButton, int x, int y) { Log("surface down " + Xy(x, y)); };
    form.OnSurfaceMouseUp = [this](MouseButton, int x, int y) { Log("surface up " + Xy(x, y)); };
    form.OnSurfaceKeyDown = [this](int key) { Log("surface key " + std::to_string(key)); };
    form.OnFormKeyDown = [this](int key) { Log("form key " + std::to_string(key)); };
    form.OnRepaint = [this] { ++repaints; };
    form.OnPointerOverPanel = [this](bool over) { pointerLog += over ? "over " : "off "; };
    for (TButton* b : {&d.Button1, &d.Button2, &d.Button3, &d.Button4, &d.Button5})
      b->OnClick = [this, b] { Log(b->Name + " click"); };
  }

  static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  void Log(std::string s) { log.push_back(std::move(s)); }
  std::string TakeLog() {
    std::string all;
    for (const std::string& s : log) all += (all.empty() ? "" : "; ") + s;
    log.clear();
    return all;
  }

  void Mouse(InputEvent::Kind kind, int x, int y, MouseButton b) {
    InputEvent e;
    e.Type = kind;
    e.Button = b;
    e.X = x;
    e.Y = y;
    form.HandleInput(e);
  }
  void Move(int x, int y) { Mouse(InputEvent::Kind::MouseMove, x, y, MouseButton::Left); }
  void Down(int x, int y, MouseButton b = MouseButton::Left) { Mouse(InputEvent::Kind::MouseDown, x, y, b); }
  void Up(int x, int y, MouseButton b = MouseButton::Left) { Mouse(InputEvent::Kind::MouseUp, x, y, b); }
  void Click(int x, int y) {
    Move(x, y);
    Down(x, y);
    Up(x, y);
  }
  // A point in the middle of a control, in window coordinates.
  static Point Centre(const TControl& c) {
    const Rect r = c.WindowRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Click(const TControl& c) { Click(Centre(c).X, Centre(c).Y); }
  void Key(int key, bool shift = false, bool repeat = false) {
    InputEvent e;
    e.Type = InputEvent::Kind::KeyDown;
    e.KeyCode = key;
    e.Shift = shift;
    e.Repeat = repeat;
    form.HandleInput(e);
  }
  std::string Focus() const {
    if (form.SurfaceFocused()) return "DXD";
    if (form.WindowFocused()) return "window";
    return form.ActiveControl() ? form.ActiveControl()->Name : "?";
  }

  TForm form;
  TWindowDesign d;
  std::vector<std::string> log;
  std::string pointerLog;
  int repaints = 0;
};

TEST_F(ControlsTest, EscapeReachesTheSurfaceWhileItHoldsTheFocusAtStart) {
  EXPECT_EQ(Focus(), "DXD");
  Key(VK_ESCAPE);
  EXPECT_EQ(TakeLog(), "surface key 27");
}

// The focus walk the pause menu relies on: a click on the check box keeps the
// focus there and keys reach no handler; hiding the menu hands the focus to
// the window, whose handler gets the next key; focusing DXD again sends keys
// to the surface.
TEST_F(ControlsTest, FocusMovesAsTheMenuUsesIt) {
  d.Panel1.Show();
  TakeLog();
  Click(d.Zvuk);
  EXPECT_EQ(Focus(), "Zvuk");
  EXPECT_FALSE(d.Zvuk.Checked) << "a click unticks the ticked box";
  Key(VK_ESCAPE);
  Key('A');
  EXPECT_EQ(TakeLog(), "") << "keys on the focused check box reach no key handler";
  EXPECT_EQ(Focus(), "Zvuk");

  d.Panel1.Hide();
  EXPECT_EQ(Focus(), "window");
  Key(VK_ESCAPE);
  EXPECT_EQ(TakeLog(), "form key 27");

  form.FocusSurface();
  Key(VK_ESCAPE);
  EXPECT_EQ(TakeLog(), "surface key 27");
}

TEST_F(ControlsTest, HidingAPanelWhoseControlHasNoFocusLeavesTheFocusAlone) {
  d.Panel1.Show();
  d.StatPanel.Show();
  Click(d.Button3);
  EXPECT_EQ(Focus(), "Button3");
  d.Panel1.Hide();
  EXPECT_EQ(Focus(), "Button3");
  form.FocusSurface();
  d.Panel1.Show();
  d.StatPanel.Hide();
  EXPECT_EQ(Focus(), "DXD");
}

TEST_F(ControlsTest, PanelsTakeTheMouseWhereTheyLieAndTheSurfaceElsewhere) {
  d.Panel1.Show();
  TakeLog();
  struct Case {
    const char* what;
    int x, y;
    const char* log;
  } cases[] = {
      {"Button2", Centre(d.Button2).X, Centre(d.Button2).Y, "Button2 click"},
      {"Label1", Centre(d.Label1).X, Centre(d.Label1).Y, ""},
      {"panel's top-left pixel", 220, 90, ""},
      {"panel's bottom-right pixel", 419, 389, ""},
      {"left of the panel", 219, 200, "surface down 219,200; surface up 219,200"},
      {"below the panel", 300, 390, "surface down 300,390; surface up 300,390"},
  };
  for (const Case& c : cases) {
    Down(c.x, c.y);
    Up(c.x, c.y);
    EXPECT_EQ(TakeLog(), c.log) << c.what;
  }
  // Hidden panels take nothing.
  d.Panel1.Hide();
  TakeLog();
  Down(Centre(d.Button2).X, Centre(d.Button2).Y);
  Up(Centre(d.Button2).X, Centre(d.Button2).Y);
  EXPECT_EQ(TakeLog(), "surface down 320,170; surface up 320,170");
}

TEST_F(ControlsTest, ThePressedControlKeepsTheMouseUntilRelease) {
  d.Panel1.Show();
  // Pressed on the surface, released over the menu: the surface gets both.
  Down(100, 100);
  Up(Centre(d.Button2).X, Centre(d.Button2).Y);
  EXPECT_EQ(TakeLog(), "surface down 100,100; surface up 320,170");
  // Pressed on a button, released over the surface: the surface gets neither.
  Down(Centre(d.Button2).X, Centre(d.Button2).Y);
  Up(100, 100);
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(ControlsTest, AButtonDrawsPressedWhileHeldOverItAndClicksOnReleaseOverIt) {
  d.Panel1.Show();
  const Point on = Centre(d.Button1);
  const Point off{on.X, d.Button1.WindowRect().Bottom + 5};
  TakeLog();

  Down(on.X, on.Y);
  EXPECT_TRUE(d.Button1.Pressed());
  EXPECT_EQ(Focus(), "Button1") << "a press takes the focus";
  Move(off.X, off.Y);
  EXPECT_FALSE(d.Button1.Pressed()) << "raised again once the pointer leaves it";
  Move(on.X, on.Y);
  EXPECT_TRUE(d.Button1.Pressed());
  Up(on.X, on.Y);
  EXPECT_FALSE(d.Button1.Pressed());
  EXPECT_EQ(TakeLog(), "Button1 click");

  Down(on.X, on.Y);
  Move(off.X, off.Y);
  Up(off.X, off.Y);
  EXPECT_EQ(TakeLog(), "") << "released away from the button: no click";

  // The right button neither presses nor clicks.
  Down(on.X, on.Y, MouseButton::Right);
  EXPECT_FALSE(d.Button1.Pressed());
  Up(on.X, on.Y, MouseButton::Right);
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(ControlsTest, HidingThePanelUnderAHeldButtonCancelsThePress) {
  d.Panel1.Show();
  Down(Centre(d.Button1).X, Centre(d.Button1).Y);
  d.Panel1.Hide();
  EXPECT_FALSE(d.Button1.Pressed());
  TakeLog();
  Up(Centre(d.Button1).X, Centre(d.Button1).Y);
  EXPECT_EQ(TakeLog(), "") << "neither a click nor a release on the surface";
}

TEST_F(ControlsTest, KeysOfTheFocusedControl) {
  d.Panel1.Show();
  struct Case {
    TButtonControl& control;
    int key;
    const char* log;
    bool checkedAfter;
    bool repeat = false;  // an auto-repeat of a held key
  } cases[] = {
      {d.Button2, VK_SPACE, "Button2 click", true},
      {d.Button2, VK_RETURN, "Button2 click", true},
      {d.Button2, 'A', "", true},
      {d.Zvuk, VK_SPACE, "", false},
      {d.Zvuk, VK_RETURN, "", true},
      {d.Zvuk, VK_ESCAPE, "", true},
      // A held key clicks or toggles once, on its first key-down.
      {d.Button2, VK_SPACE, "", true, true},
      {d.Button2, VK_RETURN, "", true, true},
      {d.Zvuk, VK_SPACE, "", true, true},
  };
  for (const Case& c : cases) {
    d.Zvuk.Checked = true;
    ASSERT_TRUE(form.SetFocus(c.control));
    TakeLog();
    Key(c.key, false, c.repeat);
    EXPECT_EQ(TakeLog(), c.log) << c.control.Name << " key " << c.key << (c.repeat ? " repeated" : "");
    EXPECT_EQ(d.Zvuk.Checked, c.checkedAfter) << c.control.Name << " key " << c.key << (c.repeat ? " repeated" : "");
  }
  // Space twice on the box: ticked again.
  form.SetFocus(d.Zvuk);
  Key(VK_SPACE);
  Key(VK_SPACE);
  EXPECT_TRUE(d.Zvuk.Checked);
}

TEST_F(ControlsTest, TabWalksTheMenuInTabOrder) {
  d.Panel1.Show();
  form.SetFocus(d.Button1);
  std::string forward = Focus();
  for (int i = 0; i < 4; ++i) {
    Key(VK_TAB);
    forward += " " + Focus();
  }
  EXPECT_EQ(forward, "Button1 Button2 Zvuk Button5 Button1");
  std::string backward = Focus();
  for (int i = 0; i < 4; ++i) {
    Key(VK_TAB, true);
    backward += " " + Focus();
  }
  EXPECT_EQ(backward, "Button1 Button5 Zvuk Button2 Button1");
  EXPECT_EQ(TakeLog(), "") << "Tab reaches no key handler while a control has the focus";
}

TEST_F(ControlsTest, AHiddenPanelsControlCannotTakeTheFocus) {
  EXPECT_FALSE(form.SetFocus(d.Button2));
  EXPECT_EQ(Focus(), "DXD");
}

// Tooltips with the rank labels' hints set as ShowTopTen sets them.
class TooltipTest : public ControlsTest {
 protected:
  TooltipTest() {
    for (int rank = 1; rank <= 10; ++rank) d.RankLabel(rank).Hint = "hint " + std::to_string(rank);
    d.TopTenPanel.Show();
  }
};

TEST_F(TooltipTest, ShowsTheRankLabelsHintAfterTheMouseRests) {
  const Point p = Centre(d.Label11);  // rank 3
  Move(p.X, p.Y);
  form.Idle(1000);
  EXPECT_EQ(form.MillisecondsToIdle(1000), 500);
  form.Idle(1499);
  EXPECT_FALSE(form.HintShown()) << "499 ms of rest";
  repaints = 0;
  form.Idle(1500);
  ASSERT_TRUE(form.HintShown()) << "500 ms of rest";
  EXPECT_EQ(form.ShownHint(), "hint 3");
  EXPECT_EQ(repaints, 1) << "the tooltip is painted at once";
  const Rect r = form.HintRect();
  EXPECT_EQ(r.Left, p.X);
  EXPECT_EQ(r.Top, p.Y + TForm::kHintBelowPointer);

  // Moving within the label keeps it; it goes after the hide pause.
  Move(p.X + 3, p.Y);
  form.Idle(3999);
  EXPECT_TRUE(form.HintShown());
  form.Idle(4000);
  EXPECT_FALSE(form.HintShown());
  form.Idle(9000);
  EXPECT_FALSE(form.HintShown()) << "not again until the mouse leaves the label";
  EXPECT_EQ(form.MillisecondsToIdle(9000), -1);
}

TEST_F(TooltipTest, NoTooltipOverThePanelOrAHeadingOrAHiddenPanel) {
  struct Case {
    const char* what;
    int x, y;
  } cases[] = {
      {"panel between rank lines", Centre(d.Label9).X, d.Label9.WindowRect().Bottom + 2},
      {"panel's edge", 220, 200},
      {"heading Label7", Centre(d.Label7).X, Centre(d.Label7).Y},
      {"Button4", Centre(d.Button4).X, Centre(d.Button4).Y},
      {"surface", 100, 100},
  };
  uint32_t now = 0;
  for (const Case& c : cases) {
    Move(c.x, c.y);
    form.Idle(now += 10);
    form.Idle(now += 5000);
    EXPECT_FALSE(form.HintShown()) << c.what;
  }
  const Point rank = Centre(d.Label9);
  Move(rank.X, rank.Y);
  d.TopTenPanel.Hide();
  form.Idle(now += 10);
  form.Idle(now += 5000);
  EXPECT_FALSE(form.HintShown()) << "hidden panel";
}

TEST_F(TooltipTest, APressHidesTheTooltipAndTheNextLabelsComesQuickly) {
  const Point first = Centre(d.Label9);
  Move(first.X, first.Y);
  form.Idle(0);
  form.Idle(500);
  ASSERT_TRUE(form.HintShown());
  // Straight on to the next rank line: its hint follows after the short pause.
  const Point second = Centre(d.Label10);
  Move(second.X, second.Y);
  EXPECT_FALSE(form.HintShown());
  form.Idle(600);
  form.Idle(600 + TForm::kHintShortPause);
  ASSERT_TRUE(form.HintShown());
  EXPECT_EQ(form.ShownHint(), "hint 2");
  Down(second.X, second.Y);
  EXPECT_FALSE(form.HintShown());
  Up(second.X, second.Y);
  form.Idle(5000);
  EXPECT_FALSE(form.HintShown());
}

TEST_F(TooltipTest, ATooltipNearTheBottomGoesAboveThePointer) {
  form.ClientHeight = 300;  // so that the last rank line lies near the bottom
  const Point p = Centre(d.Label19);
  Move(p.X, p.Y);
  form.Idle(0);
  form.Idle(500);
  ASSERT_TRUE(form.HintShown());
  EXPECT_EQ(form.HintRect().Bottom, p.Y);
}

TEST_F(ControlsTest, ThePointerOverAPanelIsReportedAsItComesAndGoes) {
  Move(300, 200);
  d.Panel1.Show();  // shown under the resting pointer
  Move(100, 100);
  Move(300, 200);
  d.Panel1.Hide();
  EXPECT_EQ(pointerLog, "over off over off ");
}

// ---- Pictures ----

constexpr Rgb kBackground{0, 128, 128};

OverlayPicture Painted(TForm& form) {
  OverlayPicture picture(640, 480, kBackground);
  Frame32 frame = picture.Frame();
  form.Paint(frame);
  return picture;
}

TEST_F(ControlsTest, NothingIsPaintedWhileThePanelsAreHidden) {
  const OverlayPicture picture = Painted(form);
  EXPECT_EQ(picture.Count(0, 0, 640, 480, kBackground), 640 * 480);
}

TEST_F(ControlsTest, MenuPanelInTheClassicLook) {
  d.Panel1.Show();
  const OverlayPicture picture = Painted(form);
  testing::SavePictureForReview(picture, "menu");
  // The raised panel: white top and left edge, shadow bottom and right, face inside.
  struct Case {
    const char* what;
    int x, y;
    Rgb color;
  } cases[] = {
      {"panel top edge", 300, 90, clBtnHighlight},
      {"panel left edge", 220, 300, clBtnHighlight},
      {"panel bottom edge", 300, 389, clBtnShadow},
      {"panel right edge", 419, 300, clBtnShadow},
      {"panel face", 230, 230, clBtnFace},
      {"outside the panel", 219, 300, kBackground},
      // Button1 "Konec" at (20, 240) 160 x 40 in the panel: white, face / shadow, black.
      {"button top edge", 300, 330, clBtnHighlight},
      {"button left edge", 240, 350, clBtnHighlight},
      {"button bottom edge", 300, 369, cl3DDkShadow},
      {"button right edge", 399, 350, cl3DDkShadow},
      {"button inner bottom", 300, 368, clBtnShadow},
      {"button inner right", 398, 350, clBtnShadow},
      // Zvuk's box at (24, 188): sunken edge, white inside, the black tick.
      {"check box outer edge", 244, 280, clBtnShadow},
      {"check box inner edge", 245, 281, cl3DDkShadow},
      {"check box inside", 247, 283, clWindow},
      {"tick", 247, 285, cl3DDkShadow},
  };
  for (const Case& c : cases) {
    const Rgb got = picture.At(c.x, c.y);
    EXPECT_EQ(got, c.color) << c.what << " at (" << c.x << ", " << c.y << "): expected (" << int(c.color.Red) << ","
                            << int(c.color.Green) << "," << int(c.color.Blue) << "), got (" << int(got.Red) << ","
                            << int(got.Green) << "," << int(got.Blue) << ")";
  }
  // "Menu" in red, antialiased into the face.
  const Rect title = d.Label1.WindowRect();
  EXPECT_GT(picture.Count(title.Left, title.Top, title.Right, title.Bottom, clRed), 100);
  // The captions are dark on the face.
  for (TButton* b : {&d.Button1, &d.Button2, &d.Button5}) {
    const Rect r = Inflate(b->WindowRect(), -3);
    EXPECT_GT(picture.CountInk(r.Left, r.Top, r.Right, r.Bottom), 20) << b->Name;
  }
}

TEST_F(ControlsTest, PressedAndFocusedLooks) {
  d.Panel1.Show();
  const Rect r = d.Button2.WindowRect();
  Down(Centre(d.Button2).X, Centre(d.Button2).Y);
  OverlayPicture pressed = Painted(form);
  testing::SavePictureForReview(pressed, "menu_pressed");
  // Pressed: black outline, then a shadow frame; no white edge anywhere.
  EXPECT_EQ(pressed.At(r.Left, r.Top), cl3DDkShadow);
  EXPECT_EQ(pressed.At(r.Left + 1, r.Top + 1), clBtnShadow);
  EXPECT_EQ(pressed.At(r.Right - 2, r.Bottom - 2), clBtnShadow);
  EXPECT_EQ(pressed.Count(r.Left, r.Top, r.Right, r.Bottom, clBtnHighlight), 0);

  Up(Centre(d.Button2).X, Centre(d.Button2).Y);
  OverlayPicture focused = Painted(form);
  // Focused and raised: black outline around the white / black bevel and the dotted focus mark.
  EXPECT_EQ(focused.At(r.Left, r.Top), cl3DDkShadow);
  EXPECT_EQ(focused.At(r.Left + 1, r.Top + 1), clBtnHighlight);
  EXPECT_EQ(focused.At(r.Right - 2, r.Bottom - 2), cl3DDkShadow);
  const Rgb inverted{63, 63, 63};  // the face under the focus mark's dots
  EXPECT_GT(focused.Count(r.Left + 4, r.Top + 4, r.Right - 4, r.Top + 5, inverted), 60);
  // The other buttons have no outline.
  const Rect other = d.Button1.WindowRect();
  EXPECT_EQ(focused.At(other.Left, other.Top), clBtnHighlight);

  // A focused check box marks its caption with the dots; the button loses its outline.
  Click(d.Zvuk);
  OverlayPicture box = Painted(form);
  testing::SavePictureForReview(box, "menu_zvuk_focused");
  const Rect z = d.Zvuk.WindowRect();
  EXPECT_GT(box.Count(z.Left + 16, z.Top, z.Right, z.Bottom, inverted), 20);
  EXPECT_EQ(box.At(r.Left, r.Top), clBtnHighlight);
}

TEST_F(TooltipTest, TooltipIsAPaleYellowBoxWithABlackBorder) {
  const Point p = Centre(d.Label12);
  Move(p.X, p.Y);
  form.Idle(0);
  form.Idle(500);
  ASSERT_TRUE(form.HintShown());
  const OverlayPicture picture = Painted(form);
  testing::SavePictureForReview(picture, "top_ten_tooltip");
  const Rect r = form.HintRect();
  EXPECT_EQ(picture.At(r.Left, r.Top), clBlack);
  EXPECT_EQ(picture.At(r.Right - 1, r.Bottom - 1), clBlack);
  EXPECT_EQ(picture.At(r.Left + 1, r.Top + 1), clInfoBk);
  EXPECT_GT(picture.CountInk(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), 15) << "the hint's text";
}

}  // namespace
}  // namespace zevlon
