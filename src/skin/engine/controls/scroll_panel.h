// TWScrollbar: a small window laid over one visible scroll bar of a control.
// It keeps to the bar's rectangle (hidden when the bar or its control is),
// paints the bar from the skin, and hands mouse presses to the control as
// presses on its own scroll bar, so the system's scrolling runs as ever.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "skin/draw/scroll_geometry.h"
#include "skin/gdi/gdi_handles.h"

namespace ui {
class TControl;
}  // namespace ui

namespace skin {

class TDataSkinObject;
class TSkinControl;
class TSkinData;

// Kinds of bar: a window's own scroll bars, and a scroll-bar control (the
// panel then covers the whole control).
enum : int { kHorzWindowBar = 0, kVertWindowBar = 1, kScrollBarControl = 2 };

class TWScrollbar {
 public:
  TWScrollbar(TSkinControl* owner, HWND target, int kind);
  ~TWScrollbar();
  TWScrollbar(const TWScrollbar&) = delete;
  TWScrollbar& operator=(const TWScrollbar&) = delete;

  // Follows the bar: shown over it, or hidden when there is none to cover.
  void UpdatePosition();
  void HidePanel();
  void Repaint();
  int HitTest(POINT p) const;
  // Shows Hint over the panel while ShowHint holds (the panel covers the
  // control whose hint it is).
  void UpdateHint();
  HWND Window() const { return window_; }
  // Drops the bar's picture kept from the last paint (a new skin is coming).
  void ForgetPicture() { picture_ = TPicture{}; }

  int TrackLength = 0;
  int ThumbStart = 0, ThumbEnd = 0;
  POINT MouseOffset{};
  POINT DownCursor{};
  int DownThumbStart = 0;
  bool Tracking = false;
  bool Vertical = false;
  int HotPart = kPartNone;
  int ArrowSize = 0;
  HWND Target = nullptr;
  // The scroll-bar control behind a bar of that kind (null otherwise).
  ui::TControl* TargetControl = nullptr;
  TSkinControl* Owner = nullptr;
  int Kind = kHorzWindowBar;
  RECT BarRect{};
  bool Shown = false;
  bool ShowHint = false;
  std::wstring Hint;
  // Told after each paint that showed the bar (the owner notes what the
  // panel shows, so that it need not paint an unchanged bar again).
  std::function<void()> OnPainted;

 private:
  static LRESULT CALLBACK PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  bool ReadBar(SCROLLBARINFO& info) const;
  // A scroll-bar control's geometry in the shape the system gives for a
  // window's bar: the control's rectangle, the thumb from its scroll values.
  bool ReadControlBar(SCROLLBARINFO& info) const;
  // A press's coordinates as the target takes them.
  LPARAM ForwardedPoint(LPARAM lParam) const;
  void Paint(HDC dc);
  // What the bar's picture is drawn from: a paint with the same as the last
  // copies the kept picture instead of drawing the parts again.
  struct TPictureKey {
    int Width = 0, Height = 0, Arrow = 0;
    int ThumbStart = 0, ThumbEnd = 0;
    int HotPart = 0;
    bool Tracking = false, Disabled = false;
    COLORREF Face = 0;
    const TDataSkinObject* Strip = nullptr;
    const TDataSkinObject* Track = nullptr;
    const TDataSkinObject* Thumb = nullptr;
    HBITMAP StripBitmap = nullptr, TrackBitmap = nullptr, ThumbBitmap = nullptr;
    bool operator==(const TPictureKey&) const = default;
  };
  struct TPicture {
    TPictureKey Key;
    TOwnedBitmap Bitmap;
  };
  // The bar drawn lying down (or upright) at the key's size.
  TOwnedBitmap DrawPicture(HDC dc, const TPictureKey& key, int across, int length, int stripWidth) const;
  void Press(LPARAM lParam);
  HWND window_ = nullptr;
  HWND hintWindow_ = nullptr;
  bool trackingLeave_ = false;
  // Cleared when the panel goes, so a press that outlives it stops there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TPicture picture_;
};

}  // namespace skin
