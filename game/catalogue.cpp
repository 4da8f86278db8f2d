/*
 * Fills the picture and sound lists from two fixed tables and the assets compiled into the
 * program. Pictures are only queued, a step each, and decoded when the step list runs; sounds are
 * added at once.
 */
#include "game/catalogue.h"

#include "drawing/embedded_assets.h"

namespace zevlon {
namespace {

struct PictureEntry {
  const char* Name;
  int PatternWidth;
  int PatternHeight;
  bool Transparent;
  Rgb TransparentColor;
};

// In the design's order; the order matters only to building the colour table.
constexpr PictureEntry kPictures[] = {
    {"layer1", 0, 0, false, clAqua},  // the backdrop; its colour key is never applied
    {"mys", 0, 0, true, clLime},
    {"mucha", 32, 32, true, clAqua},
    {"sracka", 32, 32, true, clAqua},
    {"naboj", 0, 0, true, clLime},
    {"balik", 32, 32, true, clAqua},
    {"mracek", 32, 32, true, clLime},
};

constexpr const char* kSounds[] = {"bum", "naboje"};

}  // namespace

void LoadPictureCatalogue(ImageList& list, StepList& steps, std::function<void(const char* name)> pictureDone) {
  for (const PictureEntry& p : kPictures) {
    // The step runs later: list must still exist then, p refers to the static table, and
    // pictureDone is copied because the parameter will be gone.
    steps.Add([&list, &p, pictureDone] {
      PictureDesign design;
      design.Name = p.Name;
      design.Picture = DecodeBmp(EmbeddedAsset(std::string(p.Name) + ".bmp"));
      design.PatternWidth = p.PatternWidth;
      design.PatternHeight = p.PatternHeight;
      design.Transparent = p.Transparent;
      design.TransparentColor = p.TransparentColor;
      list.Add(std::move(design));
      if (pictureDone) pictureDone(p.Name);
    });
  }
}

// The name is both the key for playing and the asset's stem: "bum" is read from "bum.wav".
void LoadSoundCatalogue(WaveList& list) {
  for (const char* name : kSounds) list.Add(name, EmbeddedAsset(std::string(name) + ".wav"));
}

}  // namespace zevlon
