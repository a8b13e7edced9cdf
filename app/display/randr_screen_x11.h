// The X screen's configuration as RandR 1.2 has it: the screen's size and,
// for each CRTC, its mode, place, rotation and outputs. Read before a mode
// switch and put back after it, by the guardian when the program died and by
// the program itself when it gives the mode back (desktop_layout_x11.cpp).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <optional>
#include <vector>

namespace app::display {

struct CrtcState {
  RRCrtc Crtc = 0;
  RRMode Mode = 0;
  int X = 0;
  int Y = 0;
  Rotation Rot = RR_Rotate_0;
  std::vector<RROutput> Outputs;
  bool operator==(const CrtcState&) const = default;
};

struct ScreenState {
  int Width = 0;
  int Height = 0;
  int WidthMm = 0;
  int HeightMm = 0;
  std::vector<CrtcState> Crtcs;
  bool operator==(const ScreenState&) const = default;
};

bool HasRandr12(Display* display);
// The screen's size is the one Xlib noted when the connection opened: read
// through a fresh connection.
std::optional<ScreenState> ReadScreen(Display* display);
// Puts back what was saved; returns whether anything had to change.
bool RestoreScreen(Display* display, const ScreenState& saved);

}  // namespace app::display
