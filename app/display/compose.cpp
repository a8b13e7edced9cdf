// Composing parts of the logical picture into a surface: shared by the
// framebuffer presenter (straight into the window, or into its logical copy
// when it scales) and by nothing else that needs the panel and area joined.
#include "app/display/presenter.h"
#include "app/widgets/theme.h"

namespace app::display {

namespace {

void CopyPart(SDL_Surface* source, Rect part, Rect wanted, SDL_Surface* destination, int dx, int dy) {
  const Rect r = Intersect(part, wanted);
  if (r.Empty()) return;
  SDL_Rect from{r.X - part.X, r.Y - part.Y, r.W, r.H};
  SDL_Rect to{r.X + dx, r.Y + dy, r.W, r.H};
  if (source != nullptr) {
    SDL_BlitSurface(source, &from, destination, &to);
  } else {
    const auto face = widgets::theme::kBtnFace;
    SDL_FillRect(destination, &to, SDL_MapRGB(destination->format, face.R, face.G, face.B));
  }
}
}  // namespace

void ComposeRect(const Picture& picture, SDL_Surface* destination, Rect logical, int dx, int dy) {
  CopyPart(picture.Panel, kPanelPart, logical, destination, dx, dy);
  CopyPart(picture.Area, kAreaPart, logical, destination, dx, dy);
}

}  // namespace app::display
