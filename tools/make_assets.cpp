// Asset generator: draws the game's seven pictures, synthesises its two
// sounds and draws the desktop and web icons (into icons/, with the Windows
// program's .ico) and the window icon, writing them into a
// directory (default "assets"). Run by hand; its output is committed. Every
// run writes the same bytes.
// Usage: make_assets [DIRECTORY]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "asset_icon.h"
#include "asset_pictures.h"
#include "asset_sound.h"
#include "ico_file.h"

int main(int argc, char** argv) {
  using namespace assets;
  const std::string dir = argc > 1 ? argv[1] : "assets";
  auto path = [&dir](const char* name) { return dir + "/" + name; };
  bool ok = true;
  ok &= DrawSky().Write4Bit(path("layer1.bmp"));
  ok &= DrawCrosshair().Write4Bit(path("mys.bmp"));
  ok &= DrawFlies().Write4Bit(path("mucha.bmp"));
  ok &= DrawSplats().Write4Bit(path("sracka.bmp"));
  ok &= DrawBullet().Write24Bit(path("naboj.bmp"));
  ok &= DrawCrates().Write4Bit(path("balik.bmp"));
  ok &= DrawPuffs().Write24Bit(path("mracek.bmp"));
  ok &= WriteWave(path("bum.wav"), GunshotSamples());
  ok &= WriteWave(path("naboje.wav"), PickupSamples());
  std::error_code error;
  std::filesystem::create_directories(dir + "/icons", error);
  for (int size : {16, 32, 48, 64, 128, 192, 256, 512})
    ok &= WritePng(dir + "/icons/zevlon2-" + std::to_string(size) + ".png", DrawIcon(size));
  // The web page's home-screen icons: the maskable one keeps the icon (12
  // times its drawing) inside the middle 80 % that every mask leaves.
  ok &= WritePng(dir + "/icons/zevlon2-maskable-512.png", DrawIconOnBlack(512, 384));
  ok &= WritePng(dir + "/icons/zevlon2-apple-touch-180.png", DrawIconOnBlack(180, 160));
  ok &= WriteBmp32(path("zevlon2-icon.bmp"), DrawIcon(64));  // the window's icon
  // The Windows program's icon, for Explorer and the taskbar.
  const std::vector<int> icoSizes = {16, 32, 48, 256};
  std::vector<std::string> icoPngs;
  for (int size : icoSizes) icoPngs.push_back(dir + "/icons/zevlon2-" + std::to_string(size) + ".png");
  ok &= assets::WriteIcoOfPngs(dir + "/icons/zevlon2.ico", icoPngs, icoSizes);
  if (!ok) {
    std::fprintf(stderr, "make_assets: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
