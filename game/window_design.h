// The game window's designed controls: the three overlay panels with their
// labels, buttons and the sound check box, under their designed names and with
// the design's places, sizes, captions, fonts, colours and tab orders.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace zevlon {

struct TWindowDesign {
  TWindowDesign();

  // Registers the panels with the window, in their stacking order.
  void AddPanelsTo(TForm& form);

  // Pause menu (lowest), level statistics, top ten (highest); all at (220, 90),
  // 200 x 300, hidden at start.
  TPanel Panel1{"Panel1"};
  TPanel StatPanel{"StatPanel"};
  TPanel TopTenPanel{"TopTenPanel"};

  // Panel1: the menu.
  TLabel Label1{"Label1"};
  TButton Button1{"Button1"};  // "Konec"
  TButton Button2{"Button2"};  // "Pokračovat"
  TButton Button5{"Button5"};  // "Top 10"
  TCheckBox Zvuk{"Zvuk"};      // the sound switch, ticked at start

  // StatPanel: the level's statistics.
  TLabel Label2{"Label2"};
  TLabel Label3{"Label3"};
  TLabel Label4{"Label4"};
  TLabel Label5{"Label5"};
  TLabel Label6{"Label6"};
  TButton Button3{"Button3"};  // "Pokračovat": the next level

  // TopTenPanel: the table. The rank labels are Label9-Label14 for ranks 1-6
  // and Label16-Label19 for ranks 7-10; the design has no Label15.
  TLabel Label7{"Label7"};
  TLabel Label8{"Label8"};
  TLabel Label9{"Label9"};
  TLabel Label10{"Label10"};
  TLabel Label11{"Label11"};
  TLabel Label12{"Label12"};
  TLabel Label13{"Label13"};
  TLabel Label14{"Label14"};
  TLabel Label16{"Label16"};
  TLabel Label17{"Label17"};
  TLabel Label18{"Label18"};
  TLabel Label19{"Label19"};
  TButton Button4{"Button4"};  // "Pokračovat": back to the menu, or farewell

  // The label of rank 1..10.
  TLabel& RankLabel(int rank);
};

}  // namespace zevlon
