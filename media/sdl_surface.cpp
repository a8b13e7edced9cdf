/*
 * Makes, clears, frees and saves the one SDL surface an SdlSurface holds; Make frees any earlier
 * surface first, so it may be called again.
 */
#include "media/sdl_surface.h"

namespace media {

bool SdlSurface::Make(int width, int height) {
  Release();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
  if (surface_ == nullptr) return false;
  // With no blending, copying from this surface takes its pixels as they are, whatever the unused
  // top byte holds.
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  FillBlack();
  return true;
}

void SdlSurface::Release() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void SdlSurface::FillBlack() {
  if (surface_ != nullptr) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
}

bool SdlSurface::SaveBmp24(const char* path) const {
  if (surface_ == nullptr) return false;
  // The 24-bit file needs 3-byte pixels, so a temporary copy is converted and freed after the
  // save, whether or not it succeeds.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_BGR24, 0);
  if (rgb == nullptr) return false;
  const bool ok = SDL_SaveBMP(rgb, path) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace media
