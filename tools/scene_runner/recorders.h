// Stand-ins the headless runner puts around the real lists: an image list that
// notes every draw before passing it on, a sound list that notes every clip
// started instead of playing it, a slider that only remembers whether it is
// enabled, and a drawing area that is just a software back surface.
#pragma once

#include <string>
#include <vector>

#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "scene/scene.h"

namespace runner {

struct DrawRecord {
  std::string List;
  int Index, X, Y;
};
struct ClipRecord {
  std::string List;
  int Index;
};

class RecordingImageList : public media::ImageList {
 public:
  RecordingImageList(media::TDXImageList& real, std::vector<DrawRecord>& log);
  media::ImageItem& Items(int index) override;
  int Count() const override { return real_.Count(); }

 private:
  class Item : public media::ImageItem {
   public:
    Item(RecordingImageList& owner, int index) : Owner(owner), Index(index) {}
    void Draw(media::Surface& dest, int x, int y, int pattern_index) override;
    int Width() const override { return Owner.real_.Items(Index).Width(); }
    RecordingImageList& Owner;
    int Index;
  };
  media::TDXImageList& real_;
  std::vector<DrawRecord>& log_;
  std::vector<Item> items_;
};

class RecordingWaveList : public media::WaveList {
 public:
  RecordingWaveList(std::string name, int count, std::vector<ClipRecord>& log);
  media::WaveItem& Items(int index) override;
  int Count() const override { return static_cast<int>(items_.size()); }

 private:
  class Item : public media::WaveItem {
   public:
    Item(RecordingWaveList& owner, int index) : Owner(owner), Index(index) {}
    void PlayClip(bool) override { Owner.log_.push_back({Owner.name_, Index}); }
    RecordingWaveList& Owner;
    int Index;
  };
  std::string name_;
  std::vector<ClipRecord>& log_;
  std::vector<Item> items_;
};

class HeadlessDrawArea : public scene::DrawArea {
 public:
  HeadlessDrawArea();
  media::Surface& Surface() override { return Back; }
  void Flip() override { ++Flips; }
  media::SdlSurface Back;
  int Flips = 0;
};

class HeadlessSlider : public scene::SpeedSlider {
 public:
  void SetEnabled(bool enabled) override { Enabled = enabled; }
  bool Enabled = false;
};

}  // namespace runner
