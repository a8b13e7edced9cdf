// Synthetic SDL input for the panel tests: key presses and mouse actions in
// window pixels, as the main window would hand them on.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace panel_test {

struct Input {
  enum Kind { KeyDown, KeyRepeat, KeyUp, MouseDown, MouseMove, MouseUp, Wheel, Tick } What;
  SDL_Keycode Key = SDLK_UNKNOWN;
  int X = 0, Y = 0;
  std::uint32_t Time = 0;  // MouseDown: the event's timestamp; Tick: the clock
  bool Shift = false;
  int WheelX = 0, WheelY = 0;  // notches as SDL counts them: y up, x right
  bool Flipped = false;        // natural scrolling
};

inline Input Down(SDL_Keycode k, bool shift = false) { return {Input::KeyDown, k, 0, 0, 0, shift}; }
inline Input Repeat(SDL_Keycode k) { return {Input::KeyRepeat, k}; }
inline Input Up(SDL_Keycode k, bool shift = false) { return {Input::KeyUp, k, 0, 0, 0, shift}; }
inline Input Press(int x, int y, std::uint32_t time = 1000) { return {Input::MouseDown, SDLK_UNKNOWN, x, y, time}; }
inline Input Move(int x, int y) { return {Input::MouseMove, SDLK_UNKNOWN, x, y}; }
inline Input Release(int x, int y) { return {Input::MouseUp, SDLK_UNKNOWN, x, y}; }
// The wheel turned at (x, y): `up` notches up (negative: down), `right`
// notches right (negative: left).
inline Input Wheel(int x, int y, int up, int right = 0, bool flipped = false) {
  return {Input::Wheel, SDLK_UNKNOWN, x, y, 0, false, flipped ? -right : right, flipped ? -up : up, flipped};
}
inline Input At(std::uint32_t now) { return {Input::Tick, SDLK_UNKNOWN, 0, 0, now}; }

inline SDL_Event ToEvent(const Input& in) {
  SDL_Event e{};
  switch (in.What) {
    case Input::KeyDown:
    case Input::KeyRepeat:
    case Input::KeyUp:
      e.type = in.What == Input::KeyUp ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.state = in.What == Input::KeyUp ? SDL_RELEASED : SDL_PRESSED;
      e.key.repeat = in.What == Input::KeyRepeat ? 1 : 0;
      e.key.keysym.sym = in.Key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(in.Key);
      e.key.keysym.mod = in.Shift ? KMOD_LSHIFT : KMOD_NONE;
      break;
    case Input::MouseDown:
    case Input::MouseUp:
      e.type = in.What == Input::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = in.What == Input::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = in.X;
      e.button.y = in.Y;
      e.button.timestamp = in.Time;
      break;
    case Input::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = in.X;
      e.motion.y = in.Y;
      e.motion.state = SDL_BUTTON_LMASK;
      break;
    case Input::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.x = in.WheelX;
      e.wheel.y = in.WheelY;
      e.wheel.preciseX = static_cast<float>(in.WheelX);
      e.wheel.preciseY = static_cast<float>(in.WheelY);
      e.wheel.direction = in.Flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
      e.wheel.mouseX = in.X;
      e.wheel.mouseY = in.Y;
      break;
    case Input::Tick:
      break;
  }
  return e;
}

}  // namespace panel_test
