// The drawing area and the screen on SDL's dummy video driver (it reports one
// 1024 x 768 XRGB8888 mode and gives windows a native framebuffer we can
// read): initialise once, build each picture at its first draw, present only what changed, restore
// after a loss with a black frame and rebuilt lists, finalise.
#include "app/dxdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/display/letterbox.h"
#include "media/catalogue.h"

namespace app {
namespace {

using display::Rect;

class DXDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_VideoQuit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }

  static bool SurfaceIsBlack(TDXDraw& area) {
    SDL_Surface* s = static_cast<media::SdlSurface&>(area.Surface()).Get();
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & 0xFFFFFF) != 0) return false;
    }
    return true;
  }

  static cli::Options Framebuffer(cli::DisplayPolicy policy = cli::DisplayPolicy::Desktop) {
    cli::Options options;
    options.Display = policy;
    options.Present = cli::PresentPath::Framebuffer;
    return options;
  }
};

// In an ordinary window (--window): switching away loses nothing there, so
// the loss here is the renderer's or a minimise's.
TEST_F(DXDrawTest, LifecycleFromFirstShowingToFinalisation) {
  display::Screen screen(Framebuffer(cli::DisplayPolicy::Window));
  media::TDXImageList list(media::DXImageListCatalogue());
  std::vector<std::vector<Rect>> presents;
  TDXDraw area(screen, [&](std::span<const Rect> changed) { presents.emplace_back(changed.begin(), changed.end()); });
  area.Bind(list);

  area.Flip();
  EXPECT_TRUE(presents.empty()) << "nothing is presented before the first showing";
  EXPECT_FALSE(list.Items(0).Ready());

  screen.Show();
  area.Initialize();
  ASSERT_TRUE(area.Initialized());
  EXPECT_FALSE(list.Items(0).Ready()) << "a picture is built at its first draw, not when the area comes up";
  EXPECT_TRUE(SurfaceIsBlack(area));

  // The first frame is whole; the same draws again change nothing; a moved
  // picture changes the place it left and the place it went to.
  const Rect whole{0, 0, TDXDraw::kWidth, TDXDraw::kHeight};
  auto frame = [&](int logo_x) {
    list.Items(1).Draw(area.Surface(), 0, 0, 0);
    list.Items(0).Draw(area.Surface(), logo_x, 10, 0);
    area.Flip();
    return presents.back();
  };
  EXPECT_EQ(frame(2), std::vector<Rect>{whole});
  EXPECT_TRUE(list.Items(0).Ready() && list.Items(1).Ready()) << "built as they were drawn";
  EXPECT_FALSE(list.Items(2).Ready()) << "not drawn yet";
  EXPECT_TRUE(frame(2).empty());
  const int logo_w = list.Items(0).Width();
  const std::vector<Rect> moved = frame(6);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].X, 2);
  EXPECT_EQ(moved[0].Right(), std::min(TDXDraw::kWidth, 6 + logo_w));

  // A loss: the next Flip restores and presents a whole black frame, lists rebuilt.
  area.MarkLost();
  const std::size_t before = presents.size();
  frame(6);
  EXPECT_EQ(presents.size(), before + 1);
  EXPECT_EQ(presents.back(), std::vector<Rect>{whole});
  EXPECT_TRUE(SurfaceIsBlack(area));
  EXPECT_TRUE(list.Items(0).Ready() && list.Items(2).Ready()) << "a restore rebuilds every picture";
  EXPECT_EQ(frame(6), std::vector<Rect>{whole}) << "the frame after the black one is whole again";
  EXPECT_FALSE(SurfaceIsBlack(area)) << "drawing goes on after the restore";

  area.Finalize();
  EXPECT_FALSE(area.Initialized());
  EXPECT_FALSE(list.Items(0).Ready()) << "finalising releases the lists' surfaces";
  const std::size_t after = presents.size();
  area.Flip();
  EXPECT_EQ(presents.size(), after);
  area.Initialize();
  EXPECT_FALSE(area.Initialized()) << "the area initialises at most once per run";
}

// Full screen and away in another application (the dummy driver's window
// never has the focus): the loss waits, so the black frame is the first one
// shown on the way back, not one shown to nobody now.
TEST_F(DXDrawTest, ALossInFullScreenWaitsForTheWayBack) {
  display::Screen screen(Framebuffer());
  media::TDXImageList list(media::DXImageListCatalogue());
  int presents = 0;
  TDXDraw area(screen, [&](std::span<const Rect>) { ++presents; });
  area.Bind(list);
  screen.Show();
  area.Initialize();
  ASSERT_TRUE(screen.FullScreen());
  list.Items(1).Draw(area.Surface(), 0, 0, 0);
  area.Flip();
  ASSERT_EQ(presents, 1);
  area.MarkLost();
  list.Items(1).Draw(area.Surface(), 0, 0, 0);
  area.Flip();
  EXPECT_EQ(presents, 1) << "nothing is shown while away";
  EXPECT_TRUE(area.Lost());
  EXPECT_FALSE(SurfaceIsBlack(area));
}

// Each presenter on a 1024 x 768 screen: the picture scaled by 1.28 fills it
// (4:3), the panel's grey and the area's colour show where the letterbox
// puts them, and only the parts asked for change.
class PresenterTest : public DXDrawTest, public ::testing::WithParamInterface<cli::PresentPath> {
 protected:
  // The window's pixel at (x, y) as shown.
  static Uint32 Shown(display::Screen& screen, int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_Renderer* renderer = SDL_GetRenderer(screen.Window())) {
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    } else {
      SDL_Surface* s = SDL_GetWindowSurface(screen.Window());
      pixel = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    }
    return pixel & 0xFFFFFF;
  }
};

TEST_P(PresenterTest, ScalesThePictureIntoTheWindowAndShowsOnlyTheAskedParts) {
  cli::Options options = Framebuffer();
  options.Present = GetParam();
  display::Screen screen(options);
  screen.Show();
  screen.Take();
  SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormat(0, 286, 600, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* area = SDL_CreateRGBSurfaceWithFormat(0, 514, 600, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(panel, nullptr, 0x00C0C0C0);
  SDL_FillRect(area, nullptr, 0x00204080);
  screen.Present({panel, area}, {});
  EXPECT_EQ(Shown(screen, 10, 10), 0xC0C0C0u);
  EXPECT_EQ(Shown(screen, 1000, 700), 0x204080u);

  // A changed corner of the area comes through; so does nothing else, which
  // the framebuffer shows by not touching the rest.
  SDL_FillRect(area, nullptr, 0x00FF0000);
  const Rect corner{700, 500, 100, 100};
  screen.Present({panel, area}, std::span(&corner, 1));
  EXPECT_EQ(Shown(screen, 1000, 700), 0xFF0000u);
  if (GetParam() == cli::PresentPath::Framebuffer) {
    EXPECT_EQ(Shown(screen, 500, 100), 0x204080u);
  }

  // The mouse maps back: the quit button's place on the scaled screen.
  const display::Point p = screen.ToLogical(static_cast<int>(70.5 * 1.28), static_cast<int>(582.5 * 1.28));
  EXPECT_EQ(p.X, 70);
  EXPECT_EQ(p.Y, 582);
  SDL_FreeSurface(panel);
  SDL_FreeSurface(area);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PresenterTest,
                         ::testing::Values(cli::PresentPath::Framebuffer, cli::PresentPath::Renderer),
                         [](const auto& info) {
                           return info.param == cli::PresentPath::Framebuffer ? "Framebuffer" : "Renderer";
                         });

TEST_F(DXDrawTest, ModesAreCountedWithXrgbAsThirtyTwoBits) {
  auto modes = display::ReadModes(0, nullptr);
  ASSERT_FALSE(modes.empty());
  for (const DisplayMode& m : modes) EXPECT_EQ(m.Bits, 32) << m.Width << "x" << m.Height;
}

}  // namespace
}  // namespace app
