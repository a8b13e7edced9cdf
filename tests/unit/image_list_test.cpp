/*
 * Tests TPictureCollectionItem and TDXImageList. An item holds an 8-bit picture with a transparent
 * flag and key colour; it must be built, at once or at its first draw, before Draw paints it onto
 * an SDL surface, and Release undoes the build. Helpers make small palette pictures, read pixels
 * back and turn a 6 by 4 destination into rows of text. The draw tests cover exact-colour keying,
 * clipping, patterns and build state. The list tests check catalogue counts, bounds errors and
 * picture sizes, and that the logo at its lowest place is cut 1:1.
 */
#include "media/image_list.h"

#include <gtest/gtest.h>

#include <string>

#include "media/errors.h"
#include "media/sdl_surface.h"

namespace media {
namespace {

// An 8-bit picture whose pixels are given as palette colours, top row first.
Dib MakeDib(int width, int height, const std::vector<Rgb>& pixels) {
  Dib dib;
  dib.Width = width;
  dib.Height = height;
  dib.BitCount = 8;
  // Rows are padded to a multiple of 4 bytes: width 3 gives (3 + 3) / 4 * 4 = 4, and width 5 gives
  // 8.
  dib.RowBytes = (width + 3) / 4 * 4;
  dib.Rows.assign(static_cast<std::size_t>(dib.RowBytes * height), 0xEE);  // fill bytes that must not show
  for (int i = 0; i < width * height; ++i) {
    // The palette grows in first-seen order, so each new colour gets the next index; indices fit a
    // byte, so a picture may use at most 256 distinct colours.
    auto it = std::find(dib.Palette.begin(), dib.Palette.end(), pixels[static_cast<std::size_t>(i)]);
    if (it == dib.Palette.end()) it = dib.Palette.insert(dib.Palette.end(), pixels[static_cast<std::size_t>(i)]);
    // Pixel i goes to row i / width and column i % width, so the first row of Rows is the top one.
    dib.Rows[static_cast<std::size_t>((i / width) * dib.RowBytes + i % width)] =
        static_cast<std::uint8_t>(it - dib.Palette.begin());
  }
  // Entries beyond those used are default Rgb values, which keeps the palette at 256 for an 8-bit
  // picture.
  dib.Palette.resize(256);
  return dib;
}

Rgb At(const SdlSurface& s, int x, int y) {
  // Steps down y rows by pitch, then reads column x as a 32-bit word, so this is only right for
  // surfaces with 4 bytes per pixel; SDL_GetRGB converts with the surface's own format.
  const auto* row = static_cast<const std::uint8_t*>(s.Get()->pixels) + y * s.Get()->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b;
  SDL_GetRGB(v, s.Get()->format, &r, &g, &b);
  return {r, g, b};
}

// The tests rely on kMagenta and kKnifeKey differing, and on kBlue and kWhite being neither black
// nor red.
constexpr Rgb kMagenta{222, 16, 123}, kKnifeKey{223, 23, 122}, kWhite{255, 255, 255}, kRed{200, 0, 0},
    kBlue{28, 154, 225}, kBlack{0, 0, 0};

// Draws a 3 x 2 picture [key, red, key / red, key, red] at (x, y) on a black
// 6 x 4 surface and returns the surface's rows as text: '.' black, 'r' red,
// 'k' anything else.
std::vector<std::string> DrawOnBlack(TPictureCollectionItem& item, int x, int y, int pattern = 0) {
  SdlSurface dest;
  // Wherever nothing is drawn, the fresh surface reads black; the '.' cells in every expectation
  // depend on this.
  EXPECT_TRUE(dest.Make(6, 4));
  item.Draw(dest, x, y, pattern);
  std::vector<std::string> rows;
  for (int yy = 0; yy < 4; ++yy) {
    std::string row;
    for (int xx = 0; xx < 6; ++xx) {
      Rgb c = At(dest, xx, yy);
      // Any colour other than exact black or red prints as 'k', including a ground that was not
      // keyed out.
      row += c == kBlack ? '.' : c == kRed ? 'r' : 'k';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ImageItemDraw, LeavesOutExactlyTheKeyColour) {
  struct Case {
    const char* what;
    Rgb ground;
    Color key;
    bool transparent;
    std::vector<std::string> expected;
  };
  // Drawn at (1, 1): row 1 gets [ground, red, ground], row 2 [red, ground, red].
  const std::vector<std::string> keyed_at = {"......", "..r...", ".r.r..", "......"};
  // whole_at is keyed_at with each ground pixel showing as 'k'.
  const std::vector<std::string> whole_at = {"......", ".krk..", ".rkr..", "......"};
  // The knife ground differs from the common magenta, so only its own key removes it, which shows
  // keying is by exact colour. With transparent false the key plays no part and the ground is
  // copied.
  const Case cases[] = {
      {"common magenta keyed out", kMagenta, kKeyMagenta, true, keyed_at},
      {"knife key keyed out by the knife's own key", kKnifeKey, kKeyKnife, true, keyed_at},
      {"knife ground shows when keyed with the common magenta", kKnifeKey, kKeyMagenta, true, whole_at},
      {"white logo ground vanishes", kWhite, kClWhite, true, keyed_at},
      {"backdrop copied whole, key colour included", kBlue, kKeyBackdrop, false, whole_at},
  };
  for (const Case& c : cases) {
    // Built beforehand (a restore) or at the first draw (the first showing).
    for (const bool at_draw : {false, true}) {
      TPictureCollectionItem item("test", MakeDib(3, 2, {c.ground, kRed, c.ground, kRed, c.ground, kRed}),
                                  c.transparent, c.key);
      if (at_draw)
        item.BuildWhenDrawn();
      else
        item.Build();
      EXPECT_EQ(DrawOnBlack(item, 1, 1), c.expected) << c.what << (at_draw ? ", built at the draw" : "");
      EXPECT_EQ(DrawOnBlack(item, 1, 1), c.expected) << c.what << ", drawn again";
    }
  }
}

TEST(ImageItemDraw, ADueItemBuildsAtItsFirstDrawOntoASurface) {
  TPictureCollectionItem item("test", MakeDib(3, 2, std::vector<Rgb>(6, kRed)), false, kKeyBackdrop);
  item.BuildWhenDrawn();
  // BuildWhenDrawn only marks the item; it stays not Ready until a draw builds it.
  EXPECT_FALSE(item.Ready());
  SdlSurface none;
  item.Draw(none, 0, 0, 0);
  EXPECT_EQ(DrawOnBlack(item, 0, 0, 1), std::vector<std::string>(4, "......"));
  EXPECT_FALSE(item.Ready()) << "no build without a surface to draw on, nor for another pattern";
  // The first pattern 0 draw onto a real surface builds the item and paints it in the same call.
  EXPECT_EQ(DrawOnBlack(item, 0, 0), (std::vector<std::string>{"rrr...", "rrr...", "......", "......"}));
  EXPECT_TRUE(item.Ready());
  item.Release();
  // Release drops both the build and the pending build, so the next draw neither builds nor
  // paints.
  EXPECT_EQ(DrawOnBlack(item, 0, 0), std::vector<std::string>(4, "......")) << "released, no longer due";
  EXPECT_FALSE(item.Ready());
}

TEST(ImageItemDraw, ClipsAtEveryEdgeAndDrawsNothingWhollyOff) {
  TPictureCollectionItem item("test", MakeDib(3, 2, {kRed, kBlue, kRed, kBlue, kRed, kBlue}), false, kKeyBackdrop);
  item.Build();
  // Half off the left edge: the right part shows from column 0.
  EXPECT_EQ(DrawOnBlack(item, -2, 0), (std::vector<std::string>{"r.....", "k.....", "......", "......"}));
  // At (4, 3) picture columns 0 and 1 land in columns 4 and 5, and only its top row fits, in row
  // 3. At (1, -1) only the bottom row (blue, red, blue) lands, in row 0.
  EXPECT_EQ(DrawOnBlack(item, 4, 3), (std::vector<std::string>{"......", "......", "......", "....rk"}));
  EXPECT_EQ(DrawOnBlack(item, 1, -1), (std::vector<std::string>{".krk..", "......", "......", "......"}));
  const std::vector<std::string> empty(4, "......");
  // (6, 0) starts on the right edge and (-3, 0) ends on the left one, so touching an edge draws
  // nothing; the last pair puts the picture far beyond every side.
  for (auto [x, y] : {std::pair{6, 0}, {-3, 0}, {0, 4}, {0, -2}, {-100000, 100000}})
    EXPECT_EQ(DrawOnBlack(item, x, y), empty) << x << "," << y;
}

TEST(ImageItemDraw, OnlyPatternZeroAndOnlyOnceBuilt) {
  TPictureCollectionItem item("test", MakeDib(3, 2, std::vector<Rgb>(6, kRed)), false, kKeyBackdrop);
  const std::vector<std::string> empty(4, "......");
  EXPECT_EQ(DrawOnBlack(item, 0, 0), empty) << "not built yet";
  // The width comes from the picture, so it is known before any build.
  EXPECT_EQ(item.Width(), 3) << "width answers before the build";
  item.Build();
  // Patterns other than 0, negative ones included, draw nothing even when built.
  EXPECT_EQ(DrawOnBlack(item, 0, 0, 1), empty);
  EXPECT_EQ(DrawOnBlack(item, 0, 0, -1), empty);
  EXPECT_NE(DrawOnBlack(item, 0, 0, 0), empty);
  item.Release();
  EXPECT_EQ(DrawOnBlack(item, 0, 0), empty) << "released";
  // After Release, Build makes the item drawable again.
  item.Build();
  EXPECT_NE(DrawOnBlack(item, 0, 0), empty) << "rebuilt";
}

TEST(ImageItemDraw, DrawsNothingOnAnUninitialisedSurface) {
  TPictureCollectionItem item("test", MakeDib(3, 2, std::vector<Rgb>(6, kRed)), false, kKeyBackdrop);
  item.Build();
  SdlSurface none;
  // The test passes if the draw returns, since there is no surface to look at.
  item.Draw(none, 0, 0, 0);  // must not crash
}

TEST(ImageLists, CatalogueItemsAndBounds) {
  TDXImageList list(DXImageListCatalogue()), parts(DXImageListPartsCatalogue()), harm(DXImageListHArmCatalogue());
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(parts.Count(), 21);
  EXPECT_EQ(harm.Count(), 18);
  EXPECT_EQ(harm.Items(9).Width(), 81);
  EXPECT_EQ(harm.Items(2).Width(), 173);
  EXPECT_EQ(list.Items(5).Name(), "Kniv");
  EXPECT_EQ(list.Items(5).TransparentColor(), kKeyKnife);
  EXPECT_FALSE(list.Items(1).Transparent());
  // 21 equals Count and -1 is below 0, so both throw Error, and the text names the index.
  for (auto [index, text] : {std::pair{21, "List index out of bounds (21)"}, {-1, "List index out of bounds (-1)"}}) {
    try {
      parts.Items(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

TEST(ImageLists, EveryPictureMatchesItsCatalogueEntry) {
  for (const ImageListCatalogue* cat :
       {&DXImageListCatalogue(), &DXImageListPartsCatalogue(), &DXImageListHArmCatalogue()}) {
    TDXImageList list(*cat);
    for (int i = 0; i < list.Count(); ++i) {
      // Item i stands for the catalogue's entry i, and its picture must have that entry's width,
      // height and bit depth.
      const PictureEntry& e = cat->Items[static_cast<std::size_t>(i)];
      EXPECT_EQ(list.Items(i).Picture().Width, e.Width) << cat->ListName << " " << i;
      EXPECT_EQ(list.Items(i).Picture().Height, e.Height) << cat->ListName << " " << i;
      EXPECT_EQ(list.Items(i).Picture().BitCount, e.BitCount) << cat->ListName << " " << i;
    }
  }
}

TEST(ImageLists, LogoAtTheLowestDropIsCutNotSqueezed) {
  TDXImageList list(DXImageListCatalogue());
  // BuildSurfaces builds the items, so Draw paints at once.
  list.BuildSurfaces();
  SdlSurface dest;
  ASSERT_TRUE(dest.Make(514, 600));
  // Paint a marker colour that no picture uses, then draw the logo at y 506.
  SDL_FillRect(dest.Get(), nullptr, SDL_MapRGB(dest.Get()->format, 1, 2, 3));
  list.Items(0).Draw(dest, 6, 506, 0);
  const Dib& logo = list.Items(0).Picture();
  // Rows 0 to 93 land on surface rows 506 to 599, the last one, and every seventh column from 0 to
  // 497 is sampled. Each must equal the source pixel at the same offset, so the picture is copied
  // 1:1 and cut at the bottom edge rather than scaled to fit.
  for (int y = 0; y < 94; ++y)
    for (int x = 0; x < 500; x += 7) {
      Rgb src = logo.Pixel(x, y);
      // White is the key here, so where the logo is white the marker must remain.
      Rgb expected = src == kWhite ? Rgb{1, 2, 3} : src;
      ASSERT_EQ(At(dest, 6 + x, 506 + y), expected) << x << "," << y;
    }
}

}  // namespace
}  // namespace media
