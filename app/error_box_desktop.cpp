#include <SDL.h>

#include "app/error_box_native.h"

namespace app {

namespace {

// SDL's X11 box hands each colour to the X server as the pixel value
// 0xRRGGBB, whatever the screen's depth. On a 16-bit screen (5-6-5) its own
// dark scheme comes out teal, yellow and lime. These greys read as the same
// greys at 24 and 32 bits and through the low 16 bits alike (182,181,182 is
// 181,182,181 there), and black and white are exact at every depth.
constexpr SDL_MessageBoxColorScheme kGreys{{
    {182, 181, 182},  // background: the grey of the window's face
    {0, 0, 0},        // text
    {0, 0, 0},        // button border
    {220, 222, 219},  // button background, a lighter grey
    {0, 0, 0},        // button text under the pointer
}};

}  // namespace

void ShowNativeErrorBox(const std::string& text, SDL_Window* window) {
  // One OK button that both Enter and Escape press, as in SDL's simple box.
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "OK"};
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, window, "Bramsvig", text.c_str(), 1, &ok, &kGreys};
  int pressed = 0;
  SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace app
