// Frames drawn by the scene with the real pictures, compared pixel by pixel
// with frames composed here straight from the decoded pictures, at the places
// the scene state says each part belongs.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "tests/unit/scene_fakes.h"

namespace scene_test {
namespace {

constexpr int kW = 514, kH = 600;

class SoftwareArea : public scene::DrawArea {
 public:
  SoftwareArea() { EXPECT_TRUE(Back.Make(kW, kH)); }
  media::Surface& Surface() override { return Back; }
  void Flip() override {}
  media::SdlSurface Back;
};

// The real lists, with working surfaces, and a scene drawing with them.
struct PixelRig {
  std::vector<Event> Log;
  media::TDXImageList List{media::DXImageListCatalogue()};
  media::TDXImageList Parts{media::DXImageListPartsCatalogue()};
  media::TDXImageList HArm{media::DXImageListHArmCatalogue()};
  FakeWaveList Waves{media::DXWaveListCatalogue(), Log};
  FakeWaveList Velkommen{media::DXWaveListVelkommenCatalogue(), Log};
  FakeSlider Slider{Log};
  SoftwareArea Area;
  scene::Scene Scene{{Area, List, Parts, HArm, Waves, Velkommen, Slider}};

  explicit PixelRig(std::uint64_t seed) {
    List.BuildSurfaces();
    Parts.BuildSurfaces();
    HArm.BuildSurfaces();
    Scene.FormCreate(seed);
  }
};

using Frame = std::vector<media::Rgb>;

// Paints item `index` of a list the way a person would from the pictures:
// every pixel of the decoded picture that is not the catalogued key colour,
// clipped to the frame.
void Paint(Frame& frame, media::TDXImageList& list, const media::ImageListCatalogue& cat, int index, int x, int y) {
  const media::Dib& dib = list.Items(index).Picture();
  const media::PictureEntry& entry = cat.Items[static_cast<std::size_t>(index)];
  const media::Rgb key{media::Red(entry.TransparentColor), media::Green(entry.TransparentColor),
                       media::Blue(entry.TransparentColor)};
  for (int py = 0; py < dib.Height; ++py) {
    for (int px = 0; px < dib.Width; ++px) {
      const int fx = x + px, fy = y + py;
      if (fx < 0 || fy < 0 || fx >= kW || fy >= kH) continue;
      const media::Rgb c = dib.Pixel(px, py);
      if (entry.Transparent && c == key) continue;
      frame[static_cast<std::size_t>(fy * kW + fx)] = c;
    }
  }
}

// The frame a tick should show, from the state before it (the backdrop,
// whether the logo still hangs) and after it (the props on the table follow
// the right-arm frame drawn; where the figure and the falling logo have moved
// to).
Frame Compose(PixelRig& rig, const scene::SceneState& before, const scene::SceneState& after) {
  Frame frame(static_cast<std::size_t>(kW * kH), media::Rgb{0, 0, 0});
  const auto& list = media::DXImageListCatalogue();
  const auto& parts = media::DXImageListPartsCatalogue();
  const auto& harm = media::DXImageListHArmCatalogue();
  if (before.IntroRunning) {
    Paint(frame, rig.List, list, 2, 0, 0);
    if (before.FrameCount < 70) Paint(frame, rig.List, list, 0, 6, 0);
  } else {
    Paint(frame, rig.List, list, 1, 0, 0);
  }
  if (after.HArmFrame < 3 || after.HArmFrame > 8) Paint(frame, rig.List, list, 4, 53, 346);
  if (after.HArmFrame < 10 || after.HArmFrame > 14) Paint(frame, rig.List, list, 5, 196, 329);
  if (before.IntroRunning) {
    if (before.FrameCount >= 70) {
      Paint(frame, rig.List, list, 2, 0, 0);
      Paint(frame, rig.List, list, 0, 6, static_cast<int>(after.LogoY));
    }
    return frame;
  }
  Paint(frame, rig.Parts, parts, after.HeadFrame, 172 + after.HeadDX, 70 + after.HeadDY);
  Paint(frame, rig.Parts, parts, 10 + after.VArmFrame, 276,
        188 + scene::kArmYOffsets[static_cast<std::size_t>(after.VArmFrame)]);
  const int width = rig.HArm.Items(after.HArmFrame).Picture().Width;
  Paint(frame, rig.HArm, harm, after.HArmFrame, 178 - width,
        188 + scene::kArmYOffsets[static_cast<std::size_t>(10 + after.HArmFrame)]);
  if (after.VArmFrame < 5) Paint(frame, rig.List, list, 3, 414, 300);
  return frame;
}

// Empty when the back surface shows `expected`; otherwise how far it is off.
std::string Difference(const media::SdlSurface& surface, const Frame& expected) {
  const SDL_Surface* s = surface.Get();
  int wrong = 0, first_x = -1, first_y = -1;
  media::Rgb got_first{}, want_first{};
  for (int y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kW; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], s->format, &r, &g, &b);
      const media::Rgb got{r, g, b}, want = expected[static_cast<std::size_t>(y * kW + x)];
      if (got == want) continue;
      if (wrong++ == 0) {
        first_x = x;
        first_y = y;
        got_first = got;
        want_first = want;
      }
    }
  }
  if (wrong == 0) return {};
  std::ostringstream out;
  out << wrong << " pixels differ, the first at (" << first_x << ", " << first_y << "): drawn "
      << int(got_first.R) << "," << int(got_first.G) << "," << int(got_first.B) << ", composed " << int(want_first.R)
      << "," << int(want_first.G) << "," << int(want_first.B);
  return out.str();
}

std::string Describe(const scene::SceneState& s) {
  std::ostringstream out;
  out << "Head " << s.HeadFrame << " at " << s.HeadDX << "," << s.HeadDY << ", VArm " << s.VArmFrame << ", HArm "
      << s.HArmFrame << ", LogoY " << s.LogoY;
  return out.str();
}

TEST(ScenePixels, IntroFramesMatchThePictures) {
  PixelRig rig(1);
  // The held logo, the drop's first tick, the lowest logo (its last rows
  // clipped), a settled bounce and the tick that ends the intro.
  const std::set<int> checked{1, 70, 71, 204, 350, 445};
  for (int tick = 1; tick <= 445; ++tick) {
    const scene::SceneState before = rig.Scene.State();
    rig.Scene.DXTimerTimer();
    if (!checked.count(tick)) continue;
    const std::string diff = Difference(rig.Area.Back, Compose(rig, before, rig.Scene.State()));
    EXPECT_TRUE(diff.empty()) << "tick " << tick << " (" << Describe(rig.Scene.State()) << "): " << diff;
  }
  EXPECT_FALSE(rig.Scene.State().IntroRunning);
}

TEST(ScenePixels, MainPhaseFramesMatchThePictures) {
  // Every combination of props in the hand and lemon in the hand, met in
  // seeded runs at full speed, plus a sample of ordinary frames.
  std::set<std::tuple<bool, bool, bool>> seen;
  int compared = 0;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    PixelRig rig(seed);
    for (int tick = 0; tick < 1000 && rig.Scene.State().IntroRunning; ++tick) rig.Scene.DXTimerTimer();
    ASSERT_FALSE(rig.Scene.State().IntroRunning);
    rig.Scene.TrackBarChange(10);
    for (int tick = 1; tick <= 4000; ++tick) {
      const scene::SceneState before = rig.Scene.State();
      rig.Scene.DXTimerTimer();
      const scene::SceneState& after = rig.Scene.State();
      const auto kind = std::make_tuple(after.HArmFrame >= 3 && after.HArmFrame <= 8,
                                        after.HArmFrame >= 10 && after.HArmFrame <= 14, after.VArmFrame >= 5);
      if (seen.count(kind) && tick % 500 != 0) continue;
      seen.insert(kind);
      ++compared;
      const std::string diff = Difference(rig.Area.Back, Compose(rig, before, after));
      ASSERT_TRUE(diff.empty()) << "seed " << seed << ", tick " << tick << " (" << Describe(after) << "): " << diff;
    }
  }
  // Basil in the hand, knife in the hand, both on the table; each with the
  // lemon on the bowl and in the left hand.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_GE(compared, 30);
}

}  // namespace
}  // namespace scene_test
