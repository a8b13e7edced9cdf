// Recording stand-ins for the scene's components: lists that note draws and
// clips (widths from the catalogue), a drawing area that counts flips, a
// slider that remembers whether it is enabled.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "media/catalogue.h"
#include "media/errors.h"
#include "scene/scene.h"

namespace scene_test {

struct Event {
  std::string What;  // list name, "Flip" or "Enable"
  int Index = 0, X = 0, Y = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

class NoSurface : public media::Surface {};

class FakeImageList : public media::ImageList {
 public:
  FakeImageList(const media::ImageListCatalogue& cat, std::vector<Event>& log) : cat_(cat), log_(log) {
    for (int i = 0; i < static_cast<int>(cat.Items.size()); ++i) items_.emplace_back(*this, i);
  }
  media::ImageItem& Items(int index) override {
    media::CheckListIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
  }
  int Count() const override { return static_cast<int>(cat_.Items.size()); }

 private:
  struct Item : media::ImageItem {
    Item(FakeImageList& o, int i) : Owner(o), Index(i) {}
    void Draw(media::Surface&, int x, int y, int pattern) override {
      EXPECT_EQ(pattern, 0);
      Owner.log_.push_back({std::string(Owner.cat_.ListName), Index, x, y});
    }
    int Width() const override { return Owner.cat_.Items[static_cast<std::size_t>(Index)].Width; }
    FakeImageList& Owner;
    int Index;
  };
  const media::ImageListCatalogue& cat_;
  std::vector<Event>& log_;
  std::vector<Item> items_;
};

class FakeWaveList : public media::WaveList {
 public:
  FakeWaveList(const media::WaveListCatalogue& cat, std::vector<Event>& log) : cat_(cat), log_(log) {
    for (int i = 0; i < static_cast<int>(cat.Items.size()); ++i) items_.emplace_back(*this, i);
  }
  media::WaveItem& Items(int index) override {
    media::CheckListIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
  }
  int Count() const override { return static_cast<int>(cat_.Items.size()); }
  bool Fail = false;  // PlayClip raises, as with a clip that has no buffer

 private:
  struct Item : media::WaveItem {
    Item(FakeWaveList& o, int i) : Owner(o), Index(i) {}
    void PlayClip(bool wait) override {
      EXPECT_FALSE(wait);
      if (Owner.Fail) throw media::Error("IDirectSoundBuffer not made");
      Owner.log_.push_back({std::string(Owner.cat_.ListName), Index, 0, 0});
    }
    FakeWaveList& Owner;
    int Index;
  };
  const media::WaveListCatalogue& cat_;
  std::vector<Event>& log_;
  std::vector<Item> items_;
};

class FakeArea : public scene::DrawArea {
 public:
  explicit FakeArea(std::vector<Event>& log) : log_(log) {}
  media::Surface& Surface() override { return surface_; }
  void Flip() override { log_.push_back({"Flip"}); }

 private:
  NoSurface surface_;
  std::vector<Event>& log_;
};

class FakeSlider : public scene::SpeedSlider {
 public:
  explicit FakeSlider(std::vector<Event>& log) : log_(log) {}
  void SetEnabled(bool enabled) override {
    Enabled = enabled;
    log_.push_back({"Enable", enabled ? 1 : 0});
  }
  bool Enabled = false;

 private:
  std::vector<Event>& log_;
};

// The scene with every component recorded into one log.
struct Rig {
  std::vector<Event> Log;
  FakeArea Area{Log};
  FakeImageList List{media::DXImageListCatalogue(), Log};
  FakeImageList Parts{media::DXImageListPartsCatalogue(), Log};
  FakeImageList HArm{media::DXImageListHArmCatalogue(), Log};
  FakeWaveList Waves{media::DXWaveListCatalogue(), Log};
  FakeWaveList Velkommen{media::DXWaveListVelkommenCatalogue(), Log};
  FakeSlider Slider{Log};
  scene::Scene Scene{{Area, List, Parts, HArm, Waves, Velkommen, Slider}};

  explicit Rig(std::uint64_t seed = 1) { Scene.FormCreate(seed); }
  // Runs one tick and returns what it did.
  std::vector<Event> Tick() {
    Log.clear();
    Scene.DXTimerTimer();
    return Log;
  }
  // Runs ticks until the intro has ended (the tick that ends it included);
  // a drop that never settles fails the test instead of hanging it.
  int RunIntro() {
    int ticks = 0;
    while (Scene.State().IntroRunning) {
      if (ticks == 1000) {
        ADD_FAILURE() << "the intro did not end within 1000 ticks";
        break;
      }
      Tick();
      ++ticks;
    }
    return ticks;
  }
};

}  // namespace scene_test
