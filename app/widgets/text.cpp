#include "app/widgets/text.h"

namespace app::widgets {

std::string DisplayCaption(std::string_view stored) {
  std::string shown;
  shown.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '&') {
      if (i + 1 < stored.size() && stored[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += stored[i];
  }
  return shown;
}

}  // namespace app::widgets
