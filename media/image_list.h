// Image lists on SDL: each item keeps where its picture is stored (the embedded
// BMP bytes, there for the whole run) and decodes it into an XRGB8888 surface
// when the drawing area restores, or at the item's first draw after the area
// came up (so the first frame waits only for the pictures it shows); a draw
// is then one blit (colour-keyed for transparent items). No decoded copy is
// kept beside the stored bytes and the surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "media/dib.h"
#include "media/lists.h"

namespace media {

// A picture as an XRGB8888 surface, one to one; null when SDL cannot make it.
// The caller owns the surface.
SDL_Surface* SurfaceFromDib(const DibView& picture);
inline SDL_Surface* SurfaceFromDib(const Dib& picture) { return SurfaceFromDib(picture.View()); }

class TPictureCollectionItem : public ImageItem {
 public:
  // A given picture, kept by the item.
  TPictureCollectionItem(std::string name, Dib picture, bool transparent, Color transparent_color);
  // A stored picture: bmp_file is a BMP file's bytes, which must outlive the
  // item (the embedded assets do). Reads the picture's header once to check
  // it: throws media::Error ("DIB is invalid", ...) for a damaged one.
  TPictureCollectionItem(std::string name, std::span<const std::uint8_t> bmp_file, bool transparent,
                         Color transparent_color);
  ~TPictureCollectionItem() override;
  TPictureCollectionItem(const TPictureCollectionItem&) = delete;
  TPictureCollectionItem& operator=(const TPictureCollectionItem&) = delete;

  // Builds the surface first when it is due (BuildWhenDrawn); an error
  // there is thrown once, and the item then stays undrawn as unbuilt.
  void Draw(Surface& dest, int x, int y, int pattern_index) override;
  int Width() const override { return width_; }

  // Builds the drawable surface from the picture (releasing any old one).
  // Throws media::Error "Surface cannot be made" when SDL cannot make it.
  void Build();
  // Releases any old surface; the next draw onto a surface builds it.
  void BuildWhenDrawn();
  void Release();
  bool Ready() const { return surface_ != nullptr; }

  const std::string& Name() const { return name_; }
  // A copy of the picture (a stored one decoded afresh).
  Dib Picture() const;
  bool Transparent() const { return transparent_; }
  Color TransparentColor() const { return transparent_color_; }

 private:
  // Build without encoding the runs (the first blit does that).
  void Make();

  std::string name_;
  Dib owned_;                               // a given picture; empty for a stored one
  std::span<const std::uint8_t> bmp_file_;  // a stored picture's bytes
  int width_;
  bool transparent_;
  Color transparent_color_;
  SDL_Surface* surface_ = nullptr;
  bool due_ = false;  // to be built at the next draw
};

class TDXImageList : public ImageList {
 public:
  // Decodes every picture of the catalogue from the embedded assets. Throws
  // media::Error ("DIB is invalid", ...) for a damaged picture.
  explicit TDXImageList(const ImageListCatalogue& catalogue);

  TPictureCollectionItem& Items(int index) override;
  int Count() const override { return static_cast<int>(items_.size()); }
  const std::string& ListName() const { return list_name_; }

  // Called by the drawing area: after it restored its surfaces, after it
  // initialised (each surface then built at its item's first draw), and
  // when it finalises.
  void BuildSurfaces();
  void BuildSurfacesWhenDrawn();
  void ReleaseSurfaces();

 private:
  std::string list_name_;
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};

}  // namespace media
