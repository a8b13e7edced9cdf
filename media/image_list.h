// Image lists on SDL: each item keeps its decoded picture for the whole run and
// builds an XRGB8888 surface from it whenever the drawing area comes up or
// restores; a draw is then one blit (colour-keyed for transparent items).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "media/dib.h"
#include "media/lists.h"

namespace media {

// A picture as an XRGB8888 surface, one to one; null when SDL cannot make it.
// The caller owns the surface.
SDL_Surface* SurfaceFromDib(const Dib& picture);

class TPictureCollectionItem : public ImageItem {
 public:
  TPictureCollectionItem(std::string name, Dib picture, bool transparent, Color transparent_color);
  ~TPictureCollectionItem() override;
  TPictureCollectionItem(const TPictureCollectionItem&) = delete;
  TPictureCollectionItem& operator=(const TPictureCollectionItem&) = delete;

  void Draw(Surface& dest, int x, int y, int pattern_index) override;
  int Width() const override { return picture_.Width; }

  // Builds the drawable surface from the picture (releasing any old one).
  // Throws media::Error "Surface cannot be made" when SDL cannot make it.
  void Build();
  void Release();
  bool Ready() const { return surface_ != nullptr; }

  const std::string& Name() const { return name_; }
  const Dib& Picture() const { return picture_; }
  bool Transparent() const { return transparent_; }
  Color TransparentColor() const { return transparent_color_; }

 private:
  std::string name_;
  Dib picture_;
  bool transparent_;
  Color transparent_color_;
  SDL_Surface* surface_ = nullptr;
};

class TDXImageList : public ImageList {
 public:
  // Decodes every picture of the catalogue from the embedded assets. Throws
  // media::Error ("DIB is invalid", ...) for a damaged picture.
  explicit TDXImageList(const ImageListCatalogue& catalogue);

  TPictureCollectionItem& Items(int index) override;
  int Count() const override { return static_cast<int>(items_.size()); }
  const std::string& ListName() const { return list_name_; }

  // Called by the drawing area: after it initialised or restored its surfaces,
  // and when it finalises.
  void BuildSurfaces();
  void ReleaseSurfaces();

 private:
  std::string list_name_;
  std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
};

}  // namespace media
