#include "app/dxdraw.h"

#include "media/errors.h"

namespace app {

namespace {

// SDL reports XRGB8888 as 24 bits per pixel; its pixel takes 4 bytes, which is
// the 32-bit mode the program asks for.
int CountedBits(Uint32 format) {
  if (SDL_BYTESPERPIXEL(format) == 4) return 32;
  return static_cast<int>(SDL_BITSPERPIXEL(format));
}

}  // namespace

TDXDraw::TDXDraw(SDL_Window* window, SDL_Renderer* renderer, PresentFn present)
    : window_(window), renderer_(renderer), present_(std::move(present)) {}

TDXDraw::~TDXDraw() { Finalize(); }

std::vector<DisplayMode> TDXDraw::ReadModes(int display, std::vector<SDL_DisplayMode>* sdl_modes) {
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    modes.push_back({mode.w, mode.h, CountedBits(mode.format)});
    if (sdl_modes != nullptr) sdl_modes->push_back(mode);
  }
  return modes;
}

void TDXDraw::Initialize() {
  if (attempted_) return;
  attempted_ = true;  // a failed attempt is never repeated
  state_ = State::kInitializing;
  try {
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) display = 0;
    std::vector<SDL_DisplayMode> sdl_modes;
    const std::vector<DisplayMode> modes = ReadModes(display, &sdl_modes);
    auto try_set = [&](int index) {
      if (SDL_SetWindowDisplayMode(window_, &sdl_modes[static_cast<std::size_t>(index)]) != 0) return false;
      return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
    };
    const auto chosen = ChooseDisplayMode(modes, kDisplay, try_set);
    if (!chosen) {
      SDL_SetWindowFullscreen(window_, 0);
      throw media::Error("Display mode cannot be changed (800x600 32bit)");
    }
    // A larger replacement mode shows the 800 x 600 window scaled to the
    // screen with its aspect kept; mouse positions stay in window pixels.
    SDL_RenderSetLogicalSize(renderer_, kDisplay.Width, kDisplay.Height);
    if (!MakeTexture()) throw media::Error(media::Format(media::kCannotBeMade, std::string("Primary Surface")));
    if (!surface_.Make(kWidth, kHeight)) throw media::Error(media::Format(media::kCannotBeMade, std::string("Surface")));
  } catch (...) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    surface_.Release();
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    state_ = State::kFailed;
    throw;
  }
  state_ = State::kInitialized;
  surface_.FillBlack();
  BuildLists();
}

bool TDXDraw::MakeTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, media::kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  return texture_ != nullptr;
}

void TDXDraw::BuildLists() {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->BuildSurfaces();
}

void TDXDraw::Finalize() {
  if (state_ != State::kInitialized && state_ != State::kRestoring && state_ != State::kInitializing) return;
  state_ = State::kFinalized;
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->ReleaseSurfaces();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  surface_.Release();
  // Leaving full screen gives the desktop its own mode back at once.
  SDL_SetWindowFullscreen(window_, 0);
}

void TDXDraw::MarkLost(bool device_reset) {
  if (!Initialized()) return;
  lost_ = true;
  device_reset_ = device_reset_ || device_reset;
}

void TDXDraw::Restore() {
  // Ticks may still come between the minimise and the focus loss; while the
  // window is minimised there is no screen to restore to, so the surfaces
  // stay lost and the black frame comes when the window is back.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return;
  state_ = State::kRestoring;
  if (device_reset_ && !MakeTexture()) {
    // The renderer could not give the texture back yet; try at the next Flip.
    state_ = State::kInitialized;
    return;
  }
  lost_ = false;
  device_reset_ = false;
  surface_.FillBlack();
  state_ = State::kInitialized;
  // An error from a list while rebuilding passes through Flip to the tick.
  BuildLists();
}

void TDXDraw::Flip() {
  if (state_ != State::kInitialized) return;
  if (lost_) {
    Restore();
    if (lost_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, surface_.Get()->pixels, surface_.Get()->pitch);
  present_(texture_);
}

}  // namespace app
