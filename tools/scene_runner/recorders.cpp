/*
 * Wraps the real image list and a named clip count so every draw and clip start is appended to a
 * caller-owned log. Each list builds one Item per entry up front, and Items() hands out that
 * wrapper by index.
 */
#include "tools/scene_runner/recorders.h"

#include "media/errors.h"

namespace runner {

RecordingImageList::RecordingImageList(media::TDXImageList& real, std::vector<DrawRecord>& log)
    : real_(real), log_(log) {
  for (int i = 0; i < real.Count(); ++i) items_.emplace_back(*this, i);
}

media::ImageItem& RecordingImageList::Items(int index) {
  real_.Items(index);  // same bounds error as the real list
  return items_[static_cast<std::size_t>(index)];
}

void RecordingImageList::Item::Draw(media::Surface& dest, int x, int y, int pattern_index) {
  // The record is appended before forwarding, so it stays logged even if the real draw throws.
  Owner.log_.push_back({Owner.real_.ListName(), Index, x, y});
  Owner.real_.Items(Index).Draw(dest, x, y, pattern_index);
}

RecordingWaveList::RecordingWaveList(std::string name, int count, std::vector<ClipRecord>& log)
    : name_(std::move(name)), log_(log) {
  for (int i = 0; i < count; ++i) items_.emplace_back(*this, i);
}

media::WaveItem& RecordingWaveList::Items(int index) {
  // The index is checked before the vector is indexed, so a bad index raises the list error rather
  // than reading out of bounds.
  media::CheckListIndex(index, Count());
  return items_[static_cast<std::size_t>(index)];
}

HeadlessDrawArea::HeadlessDrawArea() { Back.Make(514, 600); }

}  // namespace runner
