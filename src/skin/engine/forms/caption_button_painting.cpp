// The caption buttons of a form skin: built from the skin's caption-button
// definitions, shown or hidden by their visibility codes, placed by their
// align codes, drawn into the caption strip and painted again alone when
// the mouse moves over, presses or leaves one.
#include <algorithm>
#include <memory>
#include <utility>

#include "skin/engine/forms/caption_button_visibility.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_utils.h"
#include "skin/gdi/draw_routines.h"

namespace skin {

namespace {

using ui::TOwnedIcon;

// The callback that FirstVisibility uses for query codes. `ctx` is the window-and-action pair that
// IsButtonVisible builds. The window answers WM_SKINCAPTIONQUERY, sent with the code's number and
// the action's number, and a result above zero shows the button.
bool QueryWindow(void* ctx, TCaptionVisibility code) {
  auto* pair = static_cast<std::pair<HWND, TCaptionAction>*>(ctx);
  return SendMessageW(pair->first, WM_SKINCAPTIONQUERY, static_cast<WPARAM>(CodeNumber(code)),
                      CodeNumber(pair->second)) > 0;
}

// The size of one frame: the picture's width divided by the frame count, with a count below 1
// taken as 1. A 90 by 20 picture with 6 frames gives 15 by 20.
SIZE FrameSize(const TDataSkinObject& e) {
  const SIZE s = BitmapSize(e.Bitmap.get());
  return SIZE{s.cx / std::max(1, e.Frame), s.cy};
}

}  // namespace

void TSkinForm::BuildIconBitmap() { iconBitmap_ = SmallIconBitmap(window_); }

// hotButton_ points into buttons_, so it is cleared before the buttons go. There is one button per
// caption-button definition, in the skin's order; without skin data there are none.
void TSkinForm::BuildCaptionButtons() {
  hotButton_ = nullptr;
  buttons_.clear();
  if (!skinData_) return;
  for (const auto& def : skinData_->CaptionButtons())
    buttons_.push_back(std::make_unique<TWinSysButton>(def.get()));
}

bool TSkinForm::IsButtonVisible(const TDataSkinSysButton& def) {
  TCaptionState s;
  s.maximized = showState_ == TShowState::Maximized;
  s.active = active_ != 0;
  s.maximizeBox = (windowButtons_ & kBtnMaximize) != 0;
  s.minimizeBox = (windowButtons_ & kBtnMinimize) != 0;
  s.sysMenu = (windowButtons_ & kBtnSysMenu) != 0;
  s.dialogClass = dialogClass_;
  s.borderKind = borderKind_;
  std::pair<HWND, TCaptionAction> ctx{window_, def.Action};
  const bool first = FirstVisibility(def.Visibility, s, &QueryWindow, &ctx);
  const bool second = SecondVisibility(def.Visibility1, s, first);
  // A button shows only when both visibility codes and its action allow it.
  return first && second && ActionAllowed(def.Action, s);
}

// captionTextLimit_ ends as the largest left edge among the visible FromRight buttons, or 0 when
// there are none.
void TSkinForm::LayoutCaptionButtons(int width, const RECT& textRect) {
  captionTextLimit_ = 0;
  for (auto& b : buttons_) {
    const TDataSkinSysButton& d = *b->Def;
    b->Visible = IsButtonVisible(d);
    SIZE size = FrameSize(d);
    if (b->IsIconButton() && !d.HasPicture())
      size = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    // A button with no size is hidden and keeps its old Rect.
    if (size.cx <= 0 || size.cy <= 0) {
      b->Visible = false;
      continue;
    }
    int left = 0, top = d.Ycoord;
    switch (d.Align) {
      case TCaptionAlign::FromLeft: left = d.Xcoord; break;
      // Xcoord counts back from the right edge: a width of 400 and an Xcoord of 30 put the left
      // edge at 370.
      case TCaptionAlign::FromRight: left = width - d.Xcoord; break;
      case TCaptionAlign::BeforeTitle:
      // Xcoord is the gap before the title: a title starting at 100, a 16-pixel button and an
      // Xcoord of 2 give a left edge of 82.
      case TCaptionAlign::BeforeTitleAlt: left = textRect.left - size.cx - d.Xcoord; break;
      case TCaptionAlign::AfterTitle:
      case TCaptionAlign::AfterTitleAlt: left = textRect.right + d.Xcoord; break;
      case TCaptionAlign::MenuLine:
        left = rightToLeft_ ? d.Xcoord + leftWidth_ : width - d.Xcoord - rightWidth_;
        // Centred in the menu line under the top border: a topHeight_ of 24, a menuHeight_ of 20
        // and a 16-pixel button give a top of 26.
        top = topHeight_ + (menuHeight_ - size.cy) / 2;
        break;
      default: left = d.Xcoord; break;  // an align the engine does not know: as FromLeft
    }
    b->Rect = RECT{left, top, left + size.cx, top + size.cy};
    if (d.Align == TCaptionAlign::FromRight && b->Visible) captionTextLimit_ = std::max(captionTextLimit_, left);
  }
}

void TSkinForm::DrawButton(HDC dc, const TWinSysButton& b, int frameIndex) {
  const TDataSkinSysButton& d = *b.Def;
  if (b.IsIconButton()) {
    const int w = b.Rect.right - b.Rect.left, h = b.Rect.bottom - b.Rect.top;
    // The window's icon is copied at the button's size. The cached small-icon bitmap, with its key
    // colour left transparent, is drawn only when there is no icon or the copy fails.
    if (HICON icon = WindowIcon(window_)) {
      // The copy made for this paint is destroyed after it.
      TOwnedIcon sized(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, w, h, 0)));
      if (sized) {
        DrawIconEx(dc, b.Rect.left, b.Rect.top, sized.get(), w, h, 0, nullptr, DI_NORMAL);
        return;
      }
    }
    if (iconBitmap_) DrawTransparentBitmap(dc, b.Rect, iconBitmap_.get(), kKeyColor);
    return;
  }
  if (!d.HasPicture()) return;
  // A picture with fewer than 4 frames shows frame 1 in every state.
  const int frame = d.Frame < 4 ? 1 : frameIndex;
  DrawSkinFrameStretched(dc, b.Rect, d.Bitmap.get(), true, d.Frame, frame);
}

void TSkinForm::PaintCaptionButton(TWinSysButton& button, int frameIndex) {
  // Nothing is painted for a hidden button or before the skin runs.
  if (!button.Visible || state_ != kStateRunning) return;
  // An MDI control shows its hot state in the frame of the mouse-over picture.
  if (button.Def->Visibility == TCaptionVisibility::MdiControls && frameIndex == 3) frameIndex = 4;
  const ui::TWindowDC dc(window_);
  if (!dc.Handle()) return;
  // The strip under the button first, so keyed pixels show the caption.
  if (captionBitmap_) {
    ui::TMemoryDC strip = BitmapDC(captionBitmap_.get());
    if (strip.Valid())
      BitBlt(dc.Handle(), button.Rect.left, button.Rect.top, button.Rect.right - button.Rect.left,
             button.Rect.bottom - button.Rect.top, strip.Handle(), button.Rect.left,
             button.Rect.top, SRCCOPY);
  }
  DrawButton(dc.Handle(), button, frameIndex);
}

// Draws into the caption strip bitmap, using frame 1 for an active window and frame 4 for an
// inactive one; MdiControls buttons are left out of the strip.
void TSkinForm::DrawCaptionButtons(HDC strip) {
  for (const auto& b : buttons_) {
    if (!b->Visible || b->Def->Visibility == TCaptionVisibility::MdiControls) continue;
    DrawButton(strip, *b, active_ ? 1 : 4);
  }
}

}  // namespace skin
