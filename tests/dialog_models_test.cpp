// The modal dialogs without a screen: the text prompt's editing, caret, limit
// and answers, and the message box's keys, layout and look.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/control_painter.h"
#include "toolkit/input_box_model.h"
#include "toolkit/message_box_model.h"
#include "support/overlay_picture.h"

namespace zevlon {
namespace {

using testing::OverlayPicture;

// Feeds made-up input events to the two dialog models and checks the state, geometry and pixels
// they give back. Key presses and typed text are separate events, so a letter's key-down alone
// adds no text, and a click is a mouse down followed by a mouse up. Mouse positions are computed
// from the rectangles the models report, not written as fixed coordinates. Steps within a test
// usually share one model and build on each other, while the tables of answers and closing keys
// make a new model for each case. The picture tests paint a model into a 640x480 image and read
// single pixels from it.
InputEvent KeyEvent(int key, bool shift = false, bool ctrl = false) {
  InputEvent e;
  e.Type = InputEvent::Kind::KeyDown;
  e.KeyCode = key;
  e.Shift = shift;
  e.Ctrl = ctrl;
  return e;
}

// One event may carry a whole string of UTF-8, so a single call stands for many typed characters.
InputEvent TextEvent(std::string text) {
  InputEvent e;
  e.Type = InputEvent::Kind::TextInput;
  e.Text = std::move(text);
  return e;
}

// Sets only the kind and the position; other fields keep the defaults of InputEvent.
InputEvent MouseEvent(InputEvent::Kind kind, Point p) {
  InputEvent e;
  e.Type = kind;
  e.X = p.X;
  e.Y = p.Y;
  return e;
}

// Integer division drops the half pixel: edges 10 and 85 give 47, still well inside the rectangle.
Point Centre(const Rect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class InputBoxTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with an empty field and the
  // caret at 0.
  InputBoxModel box{"Top 10", "Zapiš své jméno:", "", DefaultTextRenderer()};

  void Type(const std::string& text) { box.HandleInput(TextEvent(text)); }
  void Press(int key, bool shift = false, bool ctrl = false) { box.HandleInput(KeyEvent(key, shift, ctrl)); }
  // The text with a bar where the caret stands.
  std::string WithCaret() const {
    // A copy, so putting in the bar leaves the model's text alone.
    std::string s = box.Text();
    size_t bytes = 0;
    // The caret counts characters but insert wants a byte offset, so each round steps over one
    // lead byte and then its continuation bytes (10xxxxxx). With "Žlu" and the caret at 1, bytes
    // goes to 1, then to 2 because the second byte of Ž is a continuation, giving "Ž|lu". An
    // offset beyond the end of the text would make insert throw.
    for (size_t chars = 0; chars < box.CaretPosition(); ++chars) {
      ++bytes;
      while (bytes < s.size() && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return s.insert(bytes, "|");
  }
};

TEST_F(InputBoxTest, TypingAndCaretMoves) {
  // The steps run on one box, and each expected string starts from what the step before left.
  // Inserting or reordering a step changes the expectations of those after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* expected;
  } steps[] = {
      {"typing", [&] { Type("Pepa"); }, "Pepa|"},
      {"Czech letters", [&] { Type("Žluťouč"); }, "PepaŽluťouč|"},
      {"Left twice", [&] { Press(VK_LEFT), Press(VK_LEFT); }, "PepaŽluťo|uč"},
      {"typing in the middle", [&] { Type("ř"); }, "PepaŽluťoř|uč"},
      {"Home", [&] { Press(VK_HOME); }, "|PepaŽluťořuč"},
      {"Left at the start", [&] { Press(VK_LEFT); }, "|PepaŽluťořuč"},
      {"Delete", [&] { Press(VK_DELETE); }, "|epaŽluťořuč"},
      {"Backspace at the start", [&] { Press(VK_BACK); }, "|epaŽluťořuč"},
      {"End", [&] { Press(VK_END); }, "epaŽluťořuč|"},
      {"Right at the end", [&] { Press(VK_RIGHT); }, "epaŽluťořuč|"},
      {"Delete at the end", [&] { Press(VK_DELETE); }, "epaŽluťořuč|"},
      {"Backspace removes a whole č", [&] { Press(VK_BACK); }, "epaŽluťořu|"},
      {"Left over u, Backspace removes a whole ř", [&] { Press(VK_LEFT), Press(VK_BACK); }, "epaŽluťo|u"},
      {"Right over u", [&] { Press(VK_RIGHT); }, "epaŽluťou|"},
      {"a letter key's own key-down types nothing", [&] { Press('A'); }, "epaŽluťou|"},
      {"Up and Down do nothing", [&] { Press(VK_UP), Press(VK_DOWN); }, "epaŽluťou|"},
  };
  for (const Step& s : steps) {
    s.act();
    // EXPECT rather than ASSERT lets the later steps run after a mismatch, though they may then
    // fail only because of it.
    EXPECT_EQ(WithCaret(), s.expected) << s.what;
  }
  // None of the editing keys may answer the dialog, not even those that had nothing to move or
  // delete.
  EXPECT_EQ(box.State(), InputBoxModel::Result::Open);
}

TEST_F(InputBoxTest, HoldsAtMost255CharactersNotBytes) {
  // One event longer than the limit is cut to what fits, not refused as a whole.
  Type(std::string(300, 'a'));
  EXPECT_EQ(box.Text(), std::string(255, 'a'));
  Type("b");
  EXPECT_EQ(box.Text().size(), 255u) << "a full field takes nothing more";
  // Home first, so the two Deletes make room at the front (255 - 2 = 253) and the next text lands
  // where substr(0, 4) looks for it.
  Press(VK_HOME);
  Press(VK_DELETE);
  Press(VK_DELETE);
  Type("čřž");  // room for two characters: the third is dropped
  EXPECT_EQ(box.Text().substr(0, 4), "čř") << "got " << box.Text().substr(0, 8);
  // The 253 remaining letters take one byte each and č and ř two each: 257 bytes, yet 255
  // characters. A limit counted in bytes would have let in only one of them.
  EXPECT_EQ(box.Text().size(), 253u + 4u);

  InputBoxModel czech{"Top 10", "?", "", DefaultTextRenderer()};
  std::string many;
  for (int i = 0; i < 300; ++i) many += "ě";
  czech.HandleInput(TextEvent(many));
  // 510 bytes, while the caret below reports 255 because it counts characters.
  EXPECT_EQ(czech.Text().size(), 255u * 2) << "255 two-byte letters";
  EXPECT_EQ(czech.CaretPosition(), 255u);
}

TEST_F(InputBoxTest, StartsFromTheValueWithTheCaretAtItsEnd) {
  InputBoxModel named{"Top 10", "?", "Jožka", DefaultTextRenderer()};
  EXPECT_EQ(named.Text(), "Jožka");
  // "Jožka" is six bytes long; the caret after its last letter is at character 5.
  EXPECT_EQ(named.CaretPosition(), 5u);
  // The limit holds for the starting value too, not just for typing: 260 letters are cut to 255.
  InputBoxModel longer{"Top 10", "?", std::string(260, 'x'), DefaultTextRenderer()};
  EXPECT_EQ(longer.Text().size(), 255u);
}

TEST_F(InputBoxTest, PasteTakesTheClipboardsFirstLineWithinTheLimit) {
  std::string clipboard = "Karel\tIV.\nsecond line";
  // Captures the string by reference, so the assignment further down changes what the next paste
  // reads without setting the callback again.
  box.ReadClipboard = [&] { return clipboard; };
  Type("X");
  Press('V', false, true);
  EXPECT_EQ(WithCaret(), "XKarelIV.|") << "the first line, the tab dropped";
  Press('V');  // V without Ctrl: the letter comes as text input, not here
  EXPECT_EQ(box.Text(), "XKarelIV.");
  clipboard = std::string(400, 'y');
  Press('V', false, true);
  // Nine characters were there already, so 246 of the 400 offered fit.
  EXPECT_EQ(box.Text().size(), 255u);
}

TEST_F(InputBoxTest, MalformedAndControlTextIsDropped) {
  // The literal is split so that a hex escape does not swallow the letter after it: "\x01b" would
  // be a single escape. It holds a control character, a byte that never occurs in UTF-8, a lead
  // byte without its continuation, and DEL. The "d" after the lone lead byte must survive, so only
  // the bad byte may go, not its neighbour.
  Type("a\x01" "b\xFF" "c\xC3" "d\x7F" "e");
  EXPECT_EQ(box.Text(), "abcde");
}

TEST(InputBoxAnswers, KeysAndButtons) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    InputBoxModel::Result result;
  };
  // Used only to find where to click. The cases run on boxes with a longer prompt, so they rely on
  // both prompts placing the buttons and the close box closely enough for these centres to hit.
  InputBoxModel probe{"Top 10", "?", "", DefaultTextRenderer()};
  const Point ok = Centre(probe.OkBounds());
  const Point cancel = Centre(probe.CancelBounds());
  // Forty pixels below the centre of OK; the two cases that use it need a point that misses the
  // button.
  const Point away{ok.X, ok.Y + 40};
  // The key cases fix the focus order: it starts in the field, Tab goes to OK and then Cancel, and
  // Shift+Tab from the field goes round to Cancel. Enter in the field and on OK means Ok, but on
  // Cancel it means Cancel. A button answers only when press and release both fall on it.
  const Case cases[] = {
      {"Enter in the field", {KeyEvent(VK_RETURN)}, InputBoxModel::Result::Ok},
      {"Escape", {KeyEvent(VK_ESCAPE)}, InputBoxModel::Result::Cancel},
      {"Tab to OK, Space", {KeyEvent(VK_TAB), KeyEvent(VK_SPACE)}, InputBoxModel::Result::Ok},
      {"Tab twice to Cancel, Enter", {KeyEvent(VK_TAB), KeyEvent(VK_TAB), KeyEvent(VK_RETURN)},
       InputBoxModel::Result::Cancel},
      {"Shift+Tab to Cancel, Space", {KeyEvent(VK_TAB, true), KeyEvent(VK_SPACE)}, InputBoxModel::Result::Cancel},
      {"Escape on OK", {KeyEvent(VK_TAB), KeyEvent(VK_ESCAPE)}, InputBoxModel::Result::Cancel},
      {"Space in the field types", {KeyEvent(VK_SPACE)}, InputBoxModel::Result::Open},
      {"click on OK",
       {MouseEvent(InputEvent::Kind::MouseDown, ok), MouseEvent(InputEvent::Kind::MouseUp, ok)},
       InputBoxModel::Result::Ok},
      {"click on Cancel",
       {MouseEvent(InputEvent::Kind::MouseDown, cancel), MouseEvent(InputEvent::Kind::MouseUp, cancel)},
       InputBoxModel::Result::Cancel},
      {"press on OK, release away",
       {MouseEvent(InputEvent::Kind::MouseDown, ok), MouseEvent(InputEvent::Kind::MouseMove, away),
        MouseEvent(InputEvent::Kind::MouseUp, away)},
       InputBoxModel::Result::Open},
      {"release on OK without a press there",
       {MouseEvent(InputEvent::Kind::MouseDown, away), MouseEvent(InputEvent::Kind::MouseUp, ok)},
       InputBoxModel::Result::Open},
      {"close box", {MouseEvent(InputEvent::Kind::MouseDown, Centre(probe.Frame().CloseBoxRect())),
                     MouseEvent(InputEvent::Kind::MouseUp, Centre(probe.Frame().CloseBoxRect()))},
       InputBoxModel::Result::Cancel},
  };
  for (const Case& c : cases) {
    InputBoxModel box{"Top 10", "Zapiš své jméno:", "", DefaultTextRenderer()};
    // Typed before the events so that there is text to lose: it must come through a Cancel as well
    // as an Ok. The Space case adds no blank because it sends the key-down without a text event.
    box.HandleInput(TextEvent("Jan"));
    for (const InputEvent& e : c.events) box.HandleInput(e);
    EXPECT_EQ(box.State(), c.result) << c.what;
    EXPECT_EQ(box.Text(), "Jan") << c.what << ": the answer keeps the text";
  }
}

TEST(InputBoxLayout, CentredOnTheScreenWithTheFieldInside) {
  InputBoxModel box{"Top 10", "Zapiš své jméno:", "", DefaultTextRenderer()};
  const Rect b = box.Frame().Bounds();
  // Left + Right is twice the centre, hence 640 on a screen 640 wide. The one pixel of slack
  // allows an odd width: 301 pixels from 169 to 470 add up to 639.
  EXPECT_LE(std::abs((b.Left + b.Right) - 640), 1) << "left " << b.Left << ", right " << b.Right;
  EXPECT_LE(std::abs((b.Top + b.Bottom) - 480), 1) << "top " << b.Top << ", bottom " << b.Bottom;
  const Rect client = box.Frame().ClientRect();
  for (const Rect& part : {box.EditBounds(), box.OkBounds(), box.CancelBounds()}) {
    // The intersection equals the part only when no edge of the part sticks out of the client
    // area.
    EXPECT_EQ(Intersect(part, client), part) << "part at " << part.Left << "," << part.Top << " leaves the client";
  }
}

TEST(InputBoxLayout, TheCaretStaysInsideTheFieldWhileTheTextScrolls) {
  InputBoxModel box{"Top 10", "?", "", DefaultTextRenderer()};
  // Shrunk by two pixels on each side, to leave out the sunken border and keep the area where text
  // and caret may appear.
  const Rect field = Inflate(box.EditBounds(), -2);
  box.HandleInput(TextEvent(std::string(200, 'W')));
  EXPECT_LT(box.CaretX(), field.Right) << "at the end of a long text";
  // Together with the line above this puts the caret in the last few pixels: the text must scroll
  // just far enough, not leave the caret somewhere in the middle.
  EXPECT_GT(box.CaretX(), field.Right - 10);
  box.HandleInput(KeyEvent(VK_HOME));
  EXPECT_EQ(box.CaretX(), field.Left + 2) << "back at the start";
  box.HandleInput(KeyEvent(VK_END));
  // As many Backspaces as letters typed. The scroll has to follow the shrinking text back, or the
  // caret of an empty field would not return to its margin of two pixels.
  for (int i = 0; i < 200; ++i) box.HandleInput(KeyEvent(VK_BACK));
  EXPECT_EQ(box.CaretX(), field.Left + 2) << "all deleted";
}

TEST(InputBoxLayout, AClickInTheFieldPutsTheCaretAtTheNearestGap) {
  InputBoxModel box{"Top 10", "?", "Ondřej", DefaultTextRenderer()};
  // With the caret at the start and nothing scrolled off, CaretX gives the x of gap 0, from which
  // the click is measured.
  box.HandleInput(KeyEvent(VK_HOME));
  const int start = box.CaretX();
  box.HandleInput(KeyEvent(VK_TAB));  // focus on OK; the click brings it back
  const int afterThree = start + DefaultTextRenderer().TextWidth(DialogFont(), "Ond");
  // One pixel right of the gap between "d" and "ř", so the nearest gap is number 3 and not the one
  // after "ř".
  box.HandleInput(MouseEvent(InputEvent::Kind::MouseDown, {afterThree + 1, Centre(box.EditBounds()).Y}));
  EXPECT_EQ(box.Focus(), InputBoxModel::Part::Edit);
  EXPECT_EQ(box.CaretPosition(), 3u);
}

TEST(InputBoxPicture, PromptOverTheGame) {
  InputBoxModel box{"Top 10", "Zapiš své jméno:", "", DefaultTextRenderer()};
  box.HandleInput(TextEvent("Žluťoučký kůň"));
  // Teal is none of the colours checked below, so a pixel the dialog failed to paint cannot pass
  // for a painted one.
  OverlayPicture picture(640, 480, clTeal);
  Frame32 frame = picture.Frame();
  box.Paint(frame);
  testing::SavePictureForReview(picture, "input_box");
  const Rect b = box.Frame().Bounds();
  const Rect edit = box.EditBounds();
  EXPECT_EQ(picture.At(b.Left + 1, b.Top + 1), clBtnHighlight) << "window edge";
  // Right and Bottom lie just outside the rectangle, so the last painted pixel is one less in each
  // direction.
  EXPECT_EQ(picture.At(b.Right - 1, b.Bottom - 1), cl3DDkShadow) << "window edge";
  EXPECT_EQ(picture.At(box.Frame().TitleRect().Left, box.Frame().TitleRect().Top), clActiveCaption) << "title bar";
  EXPECT_EQ(picture.At(edit.Left, edit.Top), clBtnShadow) << "sunken field";
  // Three pixels in from the corner clears the border, and at the right end the short text does
  // not reach it.
  EXPECT_EQ(picture.At(edit.Right - 3, edit.Top + 3), clWindow) << "white field";
  const int caretX = box.CaretX();
  EXPECT_EQ(picture.At(caretX, Centre(edit).Y), clBlack) << "the caret";
  box.ToggleCaret();
  // A second picture, because painting over the first could leave the old caret's pixels in doubt.
  OverlayPicture blinked(640, 480, clTeal);
  Frame32 blinkedFrame = blinked.Frame();
  box.Paint(blinkedFrame);
  EXPECT_EQ(blinked.At(caretX, Centre(edit).Y), clWindow) << "the caret blinked off";
  // OK is the default button: outlined in black.
  EXPECT_EQ(picture.At(box.OkBounds().Left, box.OkBounds().Top), cl3DDkShadow);
  // Cancel shows the plain raised edge at its corner, so the black outline marks just the one
  // default button.
  EXPECT_EQ(picture.At(box.CancelBounds().Left, box.CancelBounds().Top), clBtnHighlight);
}

// ---- Message box ----

TEST(MessageBox, EnterSpaceEscapeAndOkCloseIt) {
  struct Case {
    const char* what;
    InputEvent event;
    bool closes;
  };
  MessageBoxModel probe{"Prohrál jsi!!", "Zevlon2", MessageIcon::Warning, DefaultTextRenderer()};
  const Case cases[] = {
      {"Enter", KeyEvent(VK_RETURN), true},        {"Space", KeyEvent(VK_SPACE), true},
      {"Escape", KeyEvent(VK_ESCAPE), true},       {"A", KeyEvent('A'), false},
      {"Tab", KeyEvent(VK_TAB), false},            {"typing", TextEvent("x"), false},
  };
  for (const Case& c : cases) {
    // A new box for each case, since one closed by an earlier key would report Closed for the
    // next.
    MessageBoxModel box{"Prohrál jsi!!", "Zevlon2", MessageIcon::Warning, DefaultTextRenderer()};
    box.HandleInput(c.event);
    EXPECT_EQ(box.Closed(), c.closes) << c.what;
  }
  MessageBoxModel box{"Prohrál jsi!!", "Zevlon2", MessageIcon::Warning, DefaultTextRenderer()};
  const Point ok = Centre(box.OkButtonRect());
  box.HandleInput(MouseEvent(InputEvent::Kind::MouseDown, ok));
  // The press shows at once, but closing waits for the release, as with the text prompt's buttons.
  EXPECT_TRUE(box.OkPressed());
  EXPECT_FALSE(box.Closed()) << "not before the release";
  box.HandleInput(MouseEvent(InputEvent::Kind::MouseUp, ok));
  EXPECT_TRUE(box.Closed());
}

TEST(MessageBox, LongTextWrapsAndEverythingStaysInTheCentredBox) {
  const std::string farewell =
      "Děkujeme Vám, že jste strávili čas nad touto hříčkou. ORVEX Software - http://www.orvex.cz";
  MessageBoxModel box{farewell, "Zevlon2", MessageIcon::Information, DefaultTextRenderer()};
  // ASSERT, because the checks below would prove nothing about wrapping if the text fitted on one
  // line.
  ASSERT_GE(box.Lines().size(), 2u);
  std::string joined;
  for (const std::string& line : box.Lines()) {
    EXPECT_LE(DefaultTextRenderer().TextWidth(DialogFont(), line), MessageBoxModel::kMaxTextWidth) << line;
    // Puts back one space at each break. Had a word been cut, as "ab" and "c", the join would give
    // "ab c" and differ from the original text.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, farewell) << "wrapped only between words";
  const Rect b = box.Frame().Bounds();
  EXPECT_LE(std::abs((b.Left + b.Right) - 640), 1);
  EXPECT_LE(std::abs((b.Top + b.Bottom) - 480), 1);
  const Rect client = box.Frame().ClientRect();
  for (const Rect& part : {box.IconRect(), box.TextRect(), box.OkButtonRect()})
    EXPECT_EQ(Intersect(part, client), part);
  // Bottom is exclusive, so equality still means that the two do not overlap.
  EXPECT_GE(box.OkButtonRect().Top, box.TextRect().Bottom) << "the button lies below the text";
}

TEST(MessageBox, IconsInTheirColours) {
  struct Case {
    MessageIcon icon;
    const char* name;
    Rgb color;
  } cases[] = {
      {MessageIcon::Information, "message_information", Rgb{0, 0, 255}},
      {MessageIcon::Warning, "message_warning", Rgb{255, 255, 0}},
      {MessageIcon::Error, "message_error", Rgb{255, 0, 0}},
  };
  for (const Case& c : cases) {
    MessageBoxModel box{c.icon == MessageIcon::Error ? "File access denied." : "Prohrál jsi!!",
                        c.icon == MessageIcon::Error ? "Zevlon 2" : "Zevlon2", c.icon, DefaultTextRenderer()};
    OverlayPicture picture(640, 480, clTeal);
    Frame32 frame = picture.Frame();
    box.Paint(frame);
    testing::SavePictureForReview(picture, c.name);
    const Rect i = box.IconRect();
    // Counts pixels of the icon's main colour instead of probing one point, so the drawn shape may
    // change a little without breaking the test.
    EXPECT_GT(picture.Count(i.Left, i.Top, i.Right, i.Bottom, c.color), 20) << c.name;
    // The OK button has the focus: black outline.
    EXPECT_EQ(picture.At(box.OkButtonRect().Left, box.OkButtonRect().Top), cl3DDkShadow) << c.name;
  }
}

}  // namespace
}  // namespace zevlon
