// The drawing area on the right of the main window (window columns 286..799).
// On the main window's first showing it takes the screen full-screen in
// 800 x 600 x 32 or the replacement mode the mode rule picks, makes the
// 514 x 600 back surface and has the image lists build their surfaces. Flip
// uploads the back surface and presents the window. After the display was
// lost (the window minimised out of full screen, or the renderer reset) the
// next Flip restores: a black frame, the image lists rebuilt.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "app/display_mode.h"
#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "scene/scene.h"

namespace app {

class TDXDraw : public scene::DrawArea {
 public:
  static constexpr int kLeft = 286, kTop = 0, kWidth = 514, kHeight = 600;
  static constexpr ModeRequest kDisplay{800, 600, 32};

  // present composes and shows the whole window; the drawing area calls it
  // from Flip, with the area's texture or null while it shows its plain face.
  using PresentFn = std::function<void(SDL_Texture* area)>;
  TDXDraw(SDL_Window* window, SDL_Renderer* renderer, PresentFn present);
  ~TDXDraw() override;

  // The image lists bind in stored order and are served last bound first.
  void Bind(media::TDXImageList& list) { lists_.push_back(&list); }

  // Takes the display; at most once per run. Throws media::Error with the
  // message for the error box; everything made is released first.
  void Initialize();
  // Gives the display back and releases the lists' surfaces. Safe to repeat.
  void Finalize();

  bool Initialized() const { return state_ == State::kInitialized; }
  // The display's surfaces went away; the next Flip restores them.
  void MarkLost(bool device_reset);
  bool Lost() const { return lost_; }

  media::Surface& Surface() override { return surface_; }
  void Flip() override;
  // The area's texture when initialised, else null (the plain face shows).
  SDL_Texture* Texture() const { return Initialized() ? texture_ : nullptr; }

  // Lists the display's modes the way the mode rule counts them.
  static std::vector<DisplayMode> ReadModes(int display, std::vector<SDL_DisplayMode>* sdl_modes);

 private:
  enum class State { kLoaded, kInitializing, kInitialized, kRestoring, kFailed, kFinalized };
  void Restore();
  void BuildLists();
  bool MakeTexture();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  PresentFn present_;
  std::vector<media::TDXImageList*> lists_;
  State state_ = State::kLoaded;
  bool attempted_ = false;
  bool lost_ = false;
  bool device_reset_ = false;
  media::SdlSurface surface_;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace app
