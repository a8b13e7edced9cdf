#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "app/display/window_icons.h"
#include "media/embedded.h"

namespace app::display {

namespace {

// The square icons built into the program, the same files the package
// installs under icons/hicolor.
constexpr std::string_view kIconFolder = "icons/";

// One icon as _NET_WM_ICON carries it: width, height, then one ARGB pixel
// (not premultiplied) per 32-bit item, rows top down.
struct Icon {
  unsigned Side = 0;
  std::vector<unsigned long> Items;  // Xlib passes format-32 items as longs
};

bool Decode(std::span<const std::uint8_t> bytes, Icon* icon) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (image.width != image.height || !png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  icon->Side = image.width;
  icon->Items = {image.width, image.height};
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    icon->Items.push_back(static_cast<unsigned long>(rgba[i + 3]) << 24 | static_cast<unsigned long>(rgba[i]) << 16 |
                          static_cast<unsigned long>(rgba[i + 1]) << 8 | rgba[i + 2]);
  return true;
}

}  // namespace

bool TakesWindowIcon() { return true; }

void SetWindowIcons(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;

  std::vector<Icon> icons;
  for (const media::EmbeddedFile& file : media::EmbeddedFiles()) {
    Icon icon;
    if (file.Path.starts_with(kIconFolder) && Decode(file.Bytes, &icon)) icons.push_back(std::move(icon));
  }
  std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.Side < b.Side; });
  // A server without big requests takes 256 KB at most: the largest icons
  // stay behind rather than the property failing whole.
  const long room = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display)) - 8;
  std::vector<unsigned long> items;
  for (const Icon& icon : icons) {
    if (static_cast<long>(items.size() + icon.Items.size()) > room) break;
    items.insert(items.end(), icon.Items.begin(), icon.Items.end());
  }
  if (items.empty()) return;  // SDL's one icon stays
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XFlush(display);
}

}  // namespace app::display
