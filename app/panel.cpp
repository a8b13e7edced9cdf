// The panel's stored layout as tables, built into our widget form once; the
// form then does all input and painting.
#include "app/panel.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/widgets/button.h"
#include "app/widgets/form.h"
#include "app/widgets/label.h"
#include "app/widgets/text.h"
#include "app/widgets/theme.h"
#include "app/widgets/track_bar.h"

namespace app {

namespace {

using widgets::Alignment;
using widgets::Color;
using widgets::FontSpec;
using widgets::Rect;
namespace theme = widgets::theme;

// "MS Sans Serif" at height -11 is the 13-pixel strike (strike 0) of Wine's
// bitmap font. No strike comes near the 20-point version figure, so that one
// is Liberation Sans Bold; "Times New Roman" is Liberation Serif. The outline
// fonts are drawn with hard edges like every other caption: the classic
// desktop smooths no screen fonts.
constexpr FontSpec kWindowFont{"fonts/MSSansSerif-Wine.ttf", 0, true, false, false};
constexpr FontSpec kVersionFont{"fonts/LiberationSans-Bold.ttf", 27, false, false, false};
constexpr FontSpec kTitleFont{"fonts/LiberationSerif-Bold.ttf", 40, false, true, false};

enum class Box { None, GroupBox1, GroupBox2, GroupBox3 };

struct LabelRow {
  Box Parent;
  Rect Bounds;  // relative to the parent box, or to the window
  bool AutoSize;
  Alignment Align;
  std::string_view Caption;
  const FontSpec* Font;
  Color TextColor;
};

struct BoxRow {
  Box Id;
  Rect Bounds;
  std::string_view Caption;
};

// Labels outside the boxes, in creation order: Label1, Label2, Label3, Label4, Label5.
constexpr std::array kTopLabels{
    LabelRow{Box::None, {10, 5, 78, 13}, true, Alignment::Left, "Brams-hastighed:", &kWindowFont, theme::kWindowText},
    LabelRow{Box::None, {100, 60, 46, 13}, true, Alignment::Left, "Upåvirket", &kWindowFont, theme::kWindowText},
    LabelRow{Box::None, {10, 60, 60, 13}, true, Alignment::Left, "\"Hygger sig\"", &kWindowFont, theme::kWindowText},
    LabelRow{Box::None, {250, 60, 27, 13}, true, Alignment::Left, "Panik", &kWindowFont, theme::kWindowText},
    LabelRow{Box::None, {180, 60, 27, 13}, true, Alignment::Left, "Amok", &kWindowFont, theme::kWindowText},
};

constexpr Rect kButton2{5, 570, 131, 25};
constexpr std::string_view kButton2Caption = "Afslut";
constexpr int kButton2TabOrder = 1;

constexpr Rect kTrackBar{5, 25, 276, 31};
constexpr int kTrackBarTabOrder = 2;
constexpr widgets::TrackBar::Settings kTrackBarSettings{.Min = 1, .Max = 10, .Position = 5, .LineSize = 1, .PageSize = 2, .ThumbLength = 20};

// The boxes, each followed by its labels, in creation order.
constexpr std::array kBoxes{
    BoxRow{Box::GroupBox1, {20, 205, 246, 236}, "Rulletekster:"},
    BoxRow{Box::GroupBox2, {55, 90, 185, 56}, "Version:"},
    BoxRow{Box::GroupBox3, {65, 495, 151, 46}, "Hjemmeside:"},
};

// The credits are the makers' own: a small hobby team from Vendsyssel.
constexpr std::array kBoxLabels{
    // Label6: the credits title, the team's name.
    LabelRow{Box::GroupBox1, {10, 20, 226, 51}, false, Alignment::Center, "Gryderne", &kTitleFont, theme::kRed},
    // Label7, Label8, Label9, Label10, Label13.
    LabelRow{Box::GroupBox1, {25, 85, 111, 26}, false, Alignment::Left, "Grafik: Åse Vinkel", &kWindowFont, theme::kWindowText},
    LabelRow{Box::GroupBox1, {50, 110, 111, 26}, false, Alignment::Left, "Programmering: Aske", &kWindowFont, theme::kWindowText},
    LabelRow{Box::GroupBox1, {125, 135, 111, 26}, false, Alignment::Left, "Stemmer && lyde: Ib", &kWindowFont, theme::kWindowText},
    LabelRow{Box::GroupBox1, {55, 195, 139, 13}, true, Alignment::Left, "© 1999 Gryderne, Hjørring", &kWindowFont, theme::kWindowText},
    LabelRow{Box::GroupBox1, {25, 160, 156, 26}, false, Alignment::Left, "Idé og design: Aske && Åse", &kWindowFont, theme::kWindowText},
    // Label11: the version.
    LabelRow{Box::GroupBox2, {30, 15, 121, 32}, true, Alignment::Left, "BETA 0.9", &kVersionFont, theme::kNavy},
    // Label12: the web address, plain green text.
    LabelRow{Box::GroupBox3, {30, 20, 90, 13}, true, Alignment::Left, "www.bramsvig.example", &kWindowFont, theme::kGreen},
};

}  // namespace

struct ControlPanel::Impl {
  explicit Impl(Handlers h) : handlers(std::move(h)) {}

  Handlers handlers;
  widgets::Form form{{0, 0, kWidth, kHeight}, theme::kBtnFace};
  widgets::Button* button2 = nullptr;
  widgets::TrackBar* track_bar = nullptr;
};

ControlPanel::ControlPanel(Handlers handlers) : impl_(std::make_unique<Impl>(std::move(handlers))) {
  // Every caption is rendered here, once; the fonts close again afterwards.
  widgets::FontLibrary library;
  const widgets::Font window_font(kWindowFont);
  const widgets::Font version_font(kVersionFont);
  const widgets::Font title_font(kTitleFont);
  auto font_of = [&](const FontSpec* spec) -> const widgets::Font& {
    if (*spec == kVersionFont) return version_font;
    if (*spec == kTitleFont) return title_font;
    return window_font;
  };
  auto render = [&](std::string_view caption, const FontSpec* spec) {
    return font_of(spec).Render(widgets::DisplayCaption(caption));
  };
  auto add_label = [&](const LabelRow& row, const widgets::Control* parent) {
    const Rect origin = parent != nullptr ? parent->Bounds() : Rect{};
    auto& label = impl_->form.Add<widgets::Label>(row.Bounds.Offset(origin.X, origin.Y), render(row.Caption, row.Font),
                                                  widgets::LabelStyle{row.TextColor, theme::kBtnFace, row.AutoSize, row.Align});
    label.SetParent(parent);
  };

  widgets::Form& form = impl_->form;
  for (const LabelRow& row : kTopLabels) add_label(row, nullptr);

  impl_->button2 = &form.Add<widgets::Button>(kButton2, render(kButton2Caption, &kWindowFont));
  impl_->button2->TabStop = true;
  impl_->button2->TabOrder = kButton2TabOrder;
  impl_->button2->OnClick = [this] {
    if (impl_->handlers.Button2Click) impl_->handlers.Button2Click();
  };

  impl_->track_bar = &form.Add<widgets::TrackBar>(kTrackBar, kTrackBarSettings);
  impl_->track_bar->TabStop = true;
  impl_->track_bar->TabOrder = kTrackBarTabOrder;
  // The stored layout has the slider disabled until the intro ends.
  impl_->track_bar->SetEnabled(false);
  impl_->track_bar->OnChange = [this](int position) {
    if (impl_->handlers.TrackBarChange) impl_->handlers.TrackBarChange(position);
  };

  for (const BoxRow& box_row : kBoxes) {
    auto& box = form.Add<widgets::GroupBox>(box_row.Bounds, render(box_row.Caption, &kWindowFont));
    for (const LabelRow& row : kBoxLabels)
      if (row.Parent == box_row.Id) add_label(row, &box);
  }
}

std::vector<ControlPanel::Caption> ControlPanel::Captions() {
  std::vector<Caption> captions;
  auto add = [&](std::string_view caption, const FontSpec* spec) {
    captions.push_back({*spec, widgets::DisplayCaption(caption)});
  };
  for (const LabelRow& row : kTopLabels) add(row.Caption, row.Font);
  add(kButton2Caption, &kWindowFont);
  for (const BoxRow& box_row : kBoxes) {
    add(box_row.Caption, &kWindowFont);
    for (const LabelRow& row : kBoxLabels)
      if (row.Parent == box_row.Id) add(row.Caption, row.Font);
  }
  return captions;
}

ControlPanel::~ControlPanel() = default;

bool ControlPanel::HandleEvent(const SDL_Event& event) { return impl_->form.HandleEvent(event); }
void ControlPanel::Activate() { impl_->form.Activate(); }
void ControlPanel::Deactivate() { impl_->form.Deactivate(); }
void ControlPanel::Tick(std::uint32_t now_ms) { impl_->form.Tick(now_ms); }

void ControlPanel::SetTabLeaves(std::function<bool(bool backwards)> leaves) {
  impl_->form.TabLeaves = std::move(leaves);
}

void ControlPanel::SetTrackBarEnabled(bool enabled) { impl_->track_bar->SetEnabled(enabled); }
bool ControlPanel::TrackBarEnabled() const { return impl_->track_bar->Enabled(); }
int ControlPanel::TrackBarPosition() const { return impl_->track_bar->Position(); }

ControlPanel::FocusedControl ControlPanel::Focus() const {
  const widgets::Control* focus = impl_->form.Focus();
  if (focus == impl_->button2) return FocusedControl::Button2;
  if (focus == impl_->track_bar) return FocusedControl::TrackBar;
  return FocusedControl::None;
}

bool ControlPanel::NeedsRedraw() const { return impl_->form.NeedsRedraw(); }
void ControlPanel::Draw(SDL_Surface* target) { impl_->form.Paint(target); }

}  // namespace app
