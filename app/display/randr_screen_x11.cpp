#include "app/display/randr_screen_x11.h"

namespace app::display {

namespace {

void SetCrtc(Display* display, XRRScreenResources* resources, const CrtcState& crtc) {
  XRRSetCrtcConfig(display, resources, crtc.Crtc, CurrentTime, crtc.X, crtc.Y, crtc.Mode, crtc.Rot,
                   const_cast<RROutput*>(crtc.Outputs.data()), static_cast<int>(crtc.Outputs.size()));
}

}  // namespace

bool HasRandr12(Display* display) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  return XRRQueryExtension(display, &event_base, &error_base) && XRRQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 2));
}

std::optional<ScreenState> ReadScreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (resources == nullptr) return std::nullopt;
  const int screen = DefaultScreen(display);
  ScreenState state{DisplayWidth(display, screen), DisplayHeight(display, screen), DisplayWidthMM(display, screen),
                    DisplayHeightMM(display, screen), {}};
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (info == nullptr) continue;
    state.Crtcs.push_back({resources->crtcs[i], info->mode, info->x, info->y, info->rotation,
                           std::vector<RROutput>(info->outputs, info->outputs + info->noutput)});
    XRRFreeCrtcInfo(info);
  }
  XRRFreeScreenResources(resources);
  return state;
}

// As xrandr does it: the CRTCs that differ go dark, the screen takes its old
// size, then they get their old modes.
bool RestoreScreen(Display* display, const ScreenState& saved) {
  const std::optional<ScreenState> now = ReadScreen(display);
  if (!now || *now == saved) return false;
  XGrabServer(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (resources != nullptr) {
    std::vector<const CrtcState*> changed;
    for (const CrtcState& crtc : saved.Crtcs) {
      bool same = false;
      for (const CrtcState& current : now->Crtcs) same |= current == crtc;
      if (same) continue;
      changed.push_back(&crtc);
      SetCrtc(display, resources, CrtcState{crtc.Crtc, None, 0, 0, RR_Rotate_0, {}});
    }
    if (now->Width != saved.Width || now->Height != saved.Height)
      XRRSetScreenSize(display, DefaultRootWindow(display), saved.Width, saved.Height, saved.WidthMm, saved.HeightMm);
    for (const CrtcState* crtc : changed)
      if (crtc->Mode != None) SetCrtc(display, resources, *crtc);
    XRRFreeScreenResources(resources);
  }
  XUngrabServer(display);
  XSync(display, False);
  return true;
}

}  // namespace app::display
