/*
 * Builds the three overlay panels in the constructor: small helpers set place, caption, font and
 * tab order, then each panel receives its controls through InsertControl. Control positions are
 * written relative to their own panel, which is why they start near 0 while the panels sit at
 * (220, 90). The form learns of the panels only through AddPanelsTo, and RankLabel is the one
 * place that maps a rank to its label.
 */
#include "game/window_design.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zevlon {
namespace {

// The window's font: "MS Sans Serif", 8 points, window-text colour.
TFont WindowFont() { return TFont{}; }

// A big red heading of the given character height in pixels.
TFont Heading(int pixels) {
  TFont font;
  font.PixelHeight = pixels;
  font.Color = clRed;
  return font;
}

void Place(TControl& c, int left, int top, int width, int height) { c.SetBounds(left, top, width, height); }

void FixedLabel(TLabel& label, const char* caption, int left, int top, int width, int height, TFont font) {
  Place(label, left, top, width, height);
  label.Caption = caption;
  label.Alignment = TAlignment::taCenter;
  label.AutoSize = false;
  label.Font = std::move(font);
}

void Button(TButton& button, const char* caption, int left, int top, int width, int height, int tabOrder) {
  Place(button, left, top, width, height);
  button.Caption = caption;
  button.TabOrder = tabOrder;
}

void Panel(TPanel& panel, const char* caption, int tabOrder) {
  Place(panel, 220, 90, 200, 300);  // centred: (640 - 200) / 2, (480 - 300) / 2
  panel.Caption = caption;
  panel.TabOrder = tabOrder;
  panel.Hide();
}

}  // namespace

TWindowDesign::TWindowDesign() {
  Panel(Panel1, "", 1);
  FixedLabel(Label1, "Menu", 1, 10, 198, 36, Heading(32));
  Button(Button2, "Pokračovat", 20, 60, 160, 40, 1);
  Button(Button5, "Top 10", 20, 104, 160, 40, 3);
  Place(Zvuk, 24, 188, 97, 17);
  Zvuk.Caption = "Zvuk";
  Zvuk.Checked = true;
  Zvuk.TabOrder = 2;
  // Tab order differs from the order on screen: this bottom button has 0, then come Button2 (1),
  // Zvuk (2) and Button5 (3).
  Button(Button1, "Konec", 20, 240, 160, 40, 0);
  for (TControl* c : std::initializer_list<TControl*>{&Label1, &Button2, &Button5, &Zvuk, &Button1})
    Panel1.InsertControl(*c);

  Panel(StatPanel, " ", 2);
  FixedLabel(Label2, "Další úroveň", 1, 1, 198, 36, Heading(35));
  // The statistics lines: captions are always set before the panel shows.
  std::array<TLabel*, 4> lines{&Label3, &Label4, &Label5, &Label6};
  // Tops run 64, 84, 104, 124, so the last line ends at 137, well above the button at 240.
  for (int i = 0; i < 4; ++i) {
    FixedLabel(*lines[i], lines[i]->Name.c_str(), 1, 64 + 20 * i, 200, 13, WindowFont());
    lines[i]->Transparent = true;
  }
  Button(Button3, "Pokračovat", 20, 240, 160, 40, 0);
  for (TControl* c : std::initializer_list<TControl*>{&Label2, &Label3, &Label4, &Label5, &Label6, &Button3})
    StatPanel.InsertControl(*c);

  Panel(TopTenPanel, "", 3);
  // Label7 and Label8 are aligned to the panel's top, one under the other.
  FixedLabel(Label7, "Top 10", 1, 1, 198, 36, Heading(35));
  Label7.Align = TAlign::alTop;
  TFont subtitle = WindowFont();
  subtitle.Color = clRed;
  subtitle.Bold = true;
  FixedLabel(Label8, "Nejlepší masakrovači", 1, 37, 198, 13, subtitle);
  Label8.Align = TAlign::alTop;
  // Must follow FixedLabel, which switches AutoSize off.
  Label8.AutoSize = true;  // the height follows the font
  TopTenPanel.InsertControl(Label7);
  TopTenPanel.InsertControl(Label8);
  // Rank 1 lies at 60 and rank 10 at 60 + 20 * 9 = 240; that line ends at 253, leaving 7 pixels
  // before the button at 260.
  for (int rank = 1; rank <= 10; ++rank) {
    TLabel& label = RankLabel(rank);
    // The design-time captions are the bare rank numbers; ShowTopTen replaces them.
    FixedLabel(label, std::to_string(rank).c_str(), 1, 60 + 20 * (rank - 1), 198, 13, WindowFont());
    label.ShowHint = true;
    TopTenPanel.InsertControl(label);
  }
  Button(Button4, "Pokračovat", 20, 260, 160, 30, 0);
  TopTenPanel.InsertControl(Button4);
}

// The order of these calls is the stacking order, lowest panel first.
void TWindowDesign::AddPanelsTo(TForm& form) {
  form.AddPanel(Panel1);
  form.AddPanel(StatPanel);
  form.AddPanel(TopTenPanel);
}

// The table closes the gap in the label numbers: rank 6 is index 5, Label14, and rank 7 is index
// 6, Label16. A rank outside 1 to 10 throws before the array is read.
TLabel& TWindowDesign::RankLabel(int rank) {
  std::array<TLabel*, 10> labels{&Label9,  &Label10, &Label11, &Label12, &Label13,
                                 &Label14, &Label16, &Label17, &Label18, &Label19};
  if (rank < 1 || rank > 10) throw std::out_of_range("rank " + std::to_string(rank));
  return *labels[static_cast<size_t>(rank - 1)];
}

}  // namespace zevlon
