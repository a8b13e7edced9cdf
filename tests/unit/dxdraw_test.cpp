// The drawing area's lifecycle on SDL's dummy video driver (it reports one
// 1024 x 768 XRGB8888 mode): initialise once,
// build the lists, restore after a loss with a black frame and rebuilt lists,
// finalise.
#include "app/dxdraw.h"

#include <gtest/gtest.h>

#include "media/catalogue.h"

namespace app {
namespace {

class DXDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Bramsvig", 216, 113, 800, 600, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_VideoQuit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  bool SurfaceIsBlack(TDXDraw& area) {
    SDL_Surface* s = static_cast<media::SdlSurface&>(area.Surface()).Get();
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & 0xFFFFFF) != 0) return false;
    }
    return true;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(DXDrawTest, LifecycleFromFirstShowingToFinalisation) {
  media::TDXImageList list(media::DXImageListCatalogue());
  int presents = 0;
  SDL_Texture* presented = nullptr;
  TDXDraw area(window_, renderer_, [&](SDL_Texture* t) {
    ++presents;
    presented = t;
  });
  area.Bind(list);

  area.Flip();
  EXPECT_EQ(presents, 0) << "nothing is presented before the first showing";
  EXPECT_FALSE(list.Items(0).Ready());

  area.Initialize();
  ASSERT_TRUE(area.Initialized());
  EXPECT_TRUE(list.Items(0).Ready()) << "the lists build when the area comes up";
  EXPECT_TRUE(SurfaceIsBlack(area));
  list.Items(1).Draw(area.Surface(), 0, 0, 0);
  EXPECT_FALSE(SurfaceIsBlack(area));
  area.Flip();
  EXPECT_EQ(presents, 1);
  EXPECT_EQ(presented, area.Texture());

  // A loss: the next Flip restores and presents a black frame, lists rebuilt.
  area.MarkLost(true);
  list.Items(1).Draw(area.Surface(), 0, 0, 0);
  area.Flip();
  EXPECT_EQ(presents, 2);
  EXPECT_TRUE(SurfaceIsBlack(area));
  EXPECT_TRUE(list.Items(0).Ready());
  list.Items(1).Draw(area.Surface(), 0, 0, 0);
  EXPECT_FALSE(SurfaceIsBlack(area)) << "drawing goes on after the restore";

  area.Finalize();
  EXPECT_FALSE(area.Initialized());
  EXPECT_FALSE(list.Items(0).Ready()) << "finalising releases the lists' surfaces";
  area.Flip();
  EXPECT_EQ(presents, 2);
  area.Initialize();
  EXPECT_FALSE(area.Initialized()) << "the area initialises at most once per run";
}

TEST_F(DXDrawTest, ModesAreCountedWithXrgbAsThirtyTwoBits) {
  auto modes = TDXDraw::ReadModes(0, nullptr);
  ASSERT_FALSE(modes.empty());
  for (const DisplayMode& m : modes) EXPECT_EQ(m.Bits, 32) << m.Width << "x" << m.Height;
}

}  // namespace
}  // namespace app
