#include "app/form1.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/error_box.h"
#include "media/errors.h"

namespace app {

namespace {
constexpr SDL_Rect kPanelRect{0, 0, ControlPanel::kWidth, ControlPanel::kHeight};
constexpr SDL_Rect kAreaRect{TDXDraw::kLeft, TDXDraw::kTop, TDXDraw::kWidth, TDXDraw::kHeight};
}  // namespace

NativeWindow::NativeWindow() {
  window_ = SDL_CreateWindow("Bramsvig", TForm1::kLeft, TForm1::kTop, TForm1::kClientWidth, TForm1::kClientHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (window_ == nullptr) throw media::Error(std::string("The window cannot be made: ") + SDL_GetError());
  // Presentation waits for the vertical blank where the renderer offers it.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw media::Error(std::string("The window cannot be made: ") + SDL_GetError());
  }
}

NativeWindow::~NativeWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

TForm1::TForm1(const cli::Options& options)
    : DXDraw(Native.Window(), Native.Renderer(), [this](SDL_Texture* area) { Present(area); }),
      Panel({[this](int position) { TrackBarChange(position); }, [this] { Button2Click(); }}),
      DXWaveList(media::DXWaveListCatalogue(), DXSound),
      DXImageList(media::DXImageListCatalogue()),
      DXImageListParts(media::DXImageListPartsCatalogue()),
      DXWaveListVelkommen(media::DXWaveListVelkommenCatalogue(), DXSound),
      DXImageListHArm(media::DXImageListHArmCatalogue()),
      Scene({DXDraw, DXImageList, DXImageListParts, DXImageListHArm, DXWaveList, DXWaveListVelkommen, *this}) {
  // References resolved: the image lists bind to the drawing area in stored
  // order (the sound lists attached themselves to the device).
  DXDraw.Bind(DXImageList);
  DXDraw.Bind(DXImageListParts);
  DXDraw.Bind(DXImageListHArm);

  // The window list and the task bar show the cook's smiling head.
  if (SDL_Surface* icon = media::SurfaceFromDib(DXImageListParts.Items(1).Picture())) {
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, media::Red(media::kKeyMagenta),
                                               media::Green(media::kKeyMagenta), media::Blue(media::kKeyMagenta)));
    SDL_SetWindowIcon(Native.Window(), icon);
    SDL_FreeSurface(icon);
  }

  PanelSurface = SDL_CreateRGBSurfaceWithFormat(0, ControlPanel::kWidth, ControlPanel::kHeight, 32,
                                                media::kSurfaceFormat);
  if (PanelSurface == nullptr) throw media::Error(media::Format(media::kCannotBeMade, std::string("Surface")));
  PanelTexture = SDL_CreateTexture(Native.Renderer(), media::kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING,
                                   ControlPanel::kWidth, ControlPanel::kHeight);

  // Loaded notifications in stored order: the drawing area waits for the
  // first showing, the sound device opens (silently or not at all), the
  // frame timer starts listening to the idle passes.
  DXSound.Open();
  DXTimer.Start(SDL_GetTicks());
  LastReclaim = SDL_GetTicks();

  // An error from the welcome clip is shown and creation goes on; the cue is
  // the last step of FormCreate, so the scene is complete.
  try {
    Scene.FormCreate(options.Seed.value_or(0));
  } catch (const std::exception& error) {
    ShowErrorBox(error.what(), nullptr);
  }
}

TForm1::~TForm1() {
  DXDraw.Finalize();
  if (PanelTexture != nullptr) SDL_DestroyTexture(PanelTexture);
  if (PanelSurface != nullptr) SDL_FreeSurface(PanelSurface);
}

void TForm1::Show() {
  SDL_ShowWindow(Native.Window());
  SDL_RaiseWindow(Native.Window());
  Shown = true;
  Panel.Activate();
  try {
    DXDraw.Initialize();
  } catch (const std::exception& error) {
    Present(nullptr);  // the panel and the plain area behind the box
    ShowErrorBox(error.what(), Native.Window());
  }
  if (SDL_GetWindowFlags(Native.Window()) & SDL_WINDOW_INPUT_FOCUS) SetActive(true);
  Repaint = true;
}

void TForm1::CloseRequest() {
  DXDraw.Finalize();
  Close();
}

void TForm1::SetActive(bool active) {
  if (active == Active) return;
  Active = active;
  // A mouse action ends and the focus hides while another window is active.
  if (active) {
    DXTimer.Activate(SDL_GetTicks());
    Panel.Activate();
  } else {
    Panel.Deactivate();
  }
}

void TForm1::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT and SIGTERM, through SDL's handlers
      CloseRequest();
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: CloseRequest(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: DXDraw.MarkLost(false); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: Repaint = true; break;
        default: break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
      DXDraw.MarkLost(false);
      Repaint = true;
      return;
    case SDL_RENDER_DEVICE_RESET:
      DXDraw.MarkLost(true);
      if (PanelTexture != nullptr) SDL_DestroyTexture(PanelTexture);
      PanelTexture = SDL_CreateTexture(Native.Renderer(), media::kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING,
                                       ControlPanel::kWidth, ControlPanel::kHeight);
      Panel.Draw(PanelSurface);
      if (PanelTexture != nullptr) SDL_UpdateTexture(PanelTexture, nullptr, PanelSurface->pixels, PanelSurface->pitch);
      Repaint = true;
      return;
    default:
      Panel.HandleEvent(event);
      return;
  }
}

template <typename Step>
void TForm1::Guarded(Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    // The box is modal: no tick comes while it is open.
    ShowErrorBox(error.what(), Window());
  }
}

bool TForm1::Idle(std::uint32_t now) {
  Guarded([&] { Panel.Tick(now); });  // a button held beside the slider's thumb repeats its page steps
  if (now - LastReclaim >= kReclaimInterval) {
    DXSound.ReclaimVoices();
    LastReclaim = now;
  }
  Guarded([&] { RepaintIfNeeded(); });
  if (!DXTimer.TakeTick(now, Active)) return false;
  Guarded([&] { DXTimerTimer(); });
  return true;
}

std::uint32_t TForm1::NextWakeIn(std::uint32_t now) const {
  const std::uint32_t since = now - LastReclaim;
  std::uint32_t wait = since >= kReclaimInterval ? 0 : kReclaimInterval - since;
  if (Active) wait = std::min(wait, DXTimer.TimeToNextTick(now));
  return wait;
}

void TForm1::DXTimerTimer() { Scene.DXTimerTimer(); }

void TForm1::TrackBarChange(int position) { Scene.TrackBarChange(position); }

void TForm1::SetEnabled(bool enabled) { Panel.SetTrackBarEnabled(enabled); }

void TForm1::Present(SDL_Texture* area) {
  SDL_Renderer* renderer = Native.Renderer();
  if (Panel.NeedsRedraw()) {
    Panel.Draw(PanelSurface);
    if (PanelTexture != nullptr) SDL_UpdateTexture(PanelTexture, nullptr, PanelSurface->pixels, PanelSurface->pitch);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (PanelTexture != nullptr) SDL_RenderCopy(renderer, PanelTexture, nullptr, &kPanelRect);
  if (area != nullptr) {
    SDL_RenderCopy(renderer, area, nullptr, &kAreaRect);
  } else {
    SDL_SetRenderDrawColor(renderer, 192, 192, 192, 255);  // clBtnFace
    SDL_RenderFillRect(renderer, &kAreaRect);
  }
  SDL_RenderPresent(renderer);
  Repaint = false;
}

void TForm1::RepaintIfNeeded() {
  if (!Shown || (!Repaint && !Panel.NeedsRedraw())) return;
  // While ticks run, the next Flip presents within one interval anyway.
  if (DXDraw.Initialized() && Active && !Repaint) return;
  // A repaint presents as Flip does: with the surfaces lost (the window was
  // minimised) it restores them and shows their black, not the stale picture.
  if (DXDraw.Initialized() && DXDraw.Lost()) {
    DXDraw.Flip();
    return;
  }
  Present(DXDraw.Texture());
}

}  // namespace app
