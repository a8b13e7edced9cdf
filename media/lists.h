// The narrow faces of the image and sound lists that the scene draws and plays
// through. They hold no SDL type, so the scene library links no SDL; the SDL
// implementations live in media/image_list.h and media/wave_list.h, and tests
// and the headless runner may put recorders in their place.
#pragma once

namespace media {

// A surface the image lists can draw on (the drawing area's back surface).
// Opaque here; only the image lists look inside.
class Surface {
 public:
  virtual ~Surface() = default;

 protected:
  Surface() = default;
};

class ImageItem {
 public:
  virtual ~ImageItem() = default;
  // Draws the picture with its top-left corner at (x, y) on dest, clipped to
  // dest, leaving out the key colour when the item is transparent. Draws
  // nothing for a pattern index other than 0, or while no surface is built.
  virtual void Draw(Surface& dest, int x, int y, int pattern_index) = 0;
  // The picture's width, also before the drawing surfaces are built.
  virtual int Width() const = 0;
};

class ImageList {
 public:
  virtual ~ImageList() = default;
  // Throws media::Error "List index out of bounds (%d)" outside 0..Count()-1.
  virtual ImageItem& Items(int index) = 0;
  virtual int Count() const = 0;
};

class WaveItem {
 public:
  virtual ~WaveItem() = default;
  // Starts a new independent voice of the clip and returns at once (wait is
  // always false here). Does nothing while no sound device is open.
  virtual void PlayClip(bool wait) = 0;
};

class WaveList {
 public:
  virtual ~WaveList() = default;
  // Throws media::Error "List index out of bounds (%d)" outside 0..Count()-1.
  virtual WaveItem& Items(int index) = 0;
  virtual int Count() const = 0;
};

}  // namespace media
