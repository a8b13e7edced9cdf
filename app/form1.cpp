#include "app/form1.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "app/display/window_icons.h"
#include "app/display/x11_window.h"
#include "app/error_box.h"
#include "app/host.h"
#include "app/quit_signals.h"
#include "media/errors.h"

namespace app {

static_assert(ControlPanel::kWidth == display::kAreaLeft && ControlPanel::kHeight == display::kLogicalHeight,
              "the panel fills the picture up to the drawing area");

TForm1::TForm1(const cli::Options& options)
    : Screen(options),
      DXDraw(Screen, [this](std::span<const display::Rect> changed) { PresentArea(changed); }),
      Panel({[this](int position) { TrackBarChange(position); }, [this] { Button2Click(); }}),
      DXWaveList(media::DXWaveListCatalogue(), DXSound),
      DXImageList(media::DXImageListCatalogue()),
      DXImageListParts(media::DXImageListPartsCatalogue()),
      DXWaveListVelkommen(media::DXWaveListVelkommenCatalogue(), DXSound),
      DXImageListHArm(media::DXImageListHArmCatalogue()),
      Scene({DXDraw, DXImageList, DXImageListParts, DXImageListHArm, DXWaveList, DXWaveListVelkommen, *this}) {
  // In the browser the page's own controls follow the panel's in the Tab order.
  Panel.SetTabLeaves(HostTakesFocus);
  // References resolved: the image lists bind to the drawing area in stored
  // order (the sound lists attached themselves to the device).
  DXDraw.Bind(DXImageList);
  DXDraw.Bind(DXImageListParts);
  DXDraw.Bind(DXImageListHArm);

  // The window list and the task bar show the cook's smiling head.
  if (display::TakesWindowIcon()) {
    if (SDL_Surface* icon = media::SurfaceFromDib(DXImageListParts.Items(1).Picture())) {
      SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, media::Red(media::kKeyMagenta),
                                                 media::Green(media::kKeyMagenta), media::Blue(media::kKeyMagenta)));
      SDL_SetWindowIcon(Screen.Window(), icon);
      SDL_FreeSurface(icon);
    }
  }
  // Where the window manager can take more, it gets the square icons at
  // every size instead.
  display::SetWindowIcons(Screen.Window());

  PanelSurface = SDL_CreateRGBSurfaceWithFormat(0, ControlPanel::kWidth, ControlPanel::kHeight, 32,
                                                media::kSurfaceFormat);
  if (PanelSurface == nullptr) throw media::Error(media::Format(media::kCannotBeMade, std::string("Surface")));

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
  if (PanelSurface != nullptr) SDL_FreeSurface(PanelSurface);
}

void TForm1::Show() {
  // The window appears in its place with its first whole picture (the panel
  // and the black of a fresh drawing area) where the display can be taken
  // while it is hidden; a real mode switch takes it after the showing.
  if (!Screen.TakeBeforeShow()) Screen.Show();
  Shown = true;
  Panel.Activate();
  bool taken = false;
  try {
    DXDraw.TakeDisplay();
    taken = true;
  } catch (const std::exception& error) {
    if (!Screen.Shown()) Screen.Show();
    PresentArea({});  // the panel and the area behind the box
    ShowErrorBox(error.what(), Screen.Window());
  }
  if (!Screen.Shown()) Screen.Show();
  if (SDL_GetWindowFlags(Screen.Window()) & SDL_WINDOW_INPUT_FOCUS) SetActive(true);
  Screen.Invalidate();
  if (Screen.PresentsOnShow()) PresentArea({});
  // Each picture is built at its first draw, in the order the scene needs
  // them, rather than all 45 before the first tick.
  if (taken) DXDraw.BuildListsWhenDrawn();
}

void TForm1::LaterFilesArrived() {
  // Whatever was made from them before (a display restored during the
  // intro builds every picture) read zeros.
  DXSound.Refresh(DXWaveList);
  DXDraw.BuildListsWhenDrawn();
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
    case SDL_QUIT:  // also SIGINT, SIGTERM and SIGHUP
      CloseRequest();
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: CloseRequest(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetActive(true);
          Screen.Invalidate();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Switching to another application in full screen loses the
          // display, as a minimise does; the way back shows a black frame.
          if (Screen.FullScreen()) DXDraw.MarkLost();
          Screen.FocusLost();
          SetActive(false);
          Screen.Invalidate();
          break;
        case SDL_WINDOWEVENT_MINIMIZED: DXDraw.MarkLost(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Screen.Invalidate(); break;
        default: break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Screen.ResetPresenter();
      DXDraw.MarkLost();
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // F11 switches between a window and full screen; no control sees it.
      if (event.key.keysym.sym == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) Screen.ToggleFullScreen();
        return;
      }
      Panel.HandleEvent(event);
      return;
    default: {
      if (event.type == SDL_MOUSEBUTTONDOWN) display::TakeFocusOnClick(Screen.Window());
      SDL_Event mapped = event;
      Screen.MapMouse(mapped);
      Panel.HandleEvent(mapped);
      return;
    }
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
  if (QuitRequested() || display::X11WindowGone()) {
    CloseRequest();
    return false;
  }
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

void TForm1::TrackBarChange(int position) {
  TellHostSlider(position, Panel.TrackBarEnabled());
  Scene.TrackBarChange(position);
}

void TForm1::SetEnabled(bool enabled) {
  Panel.SetTrackBarEnabled(enabled);
  TellHostSlider(Panel.TrackBarPosition(), enabled);
}

void TForm1::PresentArea(std::span<const display::Rect> changed) {
  std::array<display::Rect, display::FrameDiff::kMaxRects + 1> logical;
  std::size_t count = 0;
  for (const display::Rect& r : changed) {
    if (count == display::FrameDiff::kMaxRects) break;
    logical[count++] = r.Offset(TDXDraw::kLeft, TDXDraw::kTop);
  }
  if (Panel.NeedsRedraw()) {
    Panel.Draw(PanelSurface);
    logical[count++] = {0, 0, ControlPanel::kWidth, ControlPanel::kHeight};
  }
  Screen.Present({PanelSurface, DXDraw.Picture()}, std::span(logical.data(), count));
}

void TForm1::RepaintIfNeeded() {
  if (!Shown || (!Screen.WholeDue() && !Panel.NeedsRedraw())) return;
  // While ticks run, the next Flip presents within one interval anyway.
  if (DXDraw.Initialized() && Active && !DXDraw.Lost()) return;
  // A repaint presents as Flip does: with the surfaces lost (the window was
  // minimised) it restores them and shows their black, not the stale picture.
  if (DXDraw.Initialized() && DXDraw.Lost()) {
    DXDraw.Flip();
    // Away from full screen they stay lost until the focus comes back; what
    // another window uncovers meanwhile shows the lost display's black.
    if (!DXDraw.Lost()) return;
    DXDraw.BlankLost();
  }
  PresentArea({});
}

}  // namespace app
