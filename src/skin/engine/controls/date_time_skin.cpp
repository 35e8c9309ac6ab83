/*
 * Skins a date-time picker by framing its border in two colours and placing a small child window
 * over its drop-down button that paints the skin's combo-box arrow. The picker's skin owns the
 * arrow button: it is made in InitControl, moved on each WM_SIZE, repainted whenever the frame is
 * drawn and deleted on restore or destruction. Presses on the arrow are passed on to the picker as
 * its own click.
 */
#include "skin/engine/controls/date_time_skin.h"

#include <algorithm>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/plain_window_class.h"
#include "skin/gdi/draw_routines.h"

namespace skin {

namespace {

constexpr wchar_t kArrowClass[] = L"SmsSkinArrowButton";

void RegisterArrowClass() {
  // Registration is tried again on later calls until it succeeds once.
  static bool registered = false;
  if (!registered) registered = RegisterPlainWindowClass(kArrowClass);
}

}  // namespace

TArrowButton::TArrowButton(TSkinDateTime* skinControl, HWND picker)
    : ArrowSize(GetSystemMetrics(SM_CXHSCROLL)), SkinControl(skinControl), PickerHandle(picker) {
  RegisterArrowClass();
  // The button is ArrowSize wide and one pixel higher, sized from the system scroll-arrow width,
  // and is a child of the picker.
  window_ = CreateWindowExW(0, kArrowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, ArrowSize, ArrowSize + 1, picker,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) return;
  // The object goes into the user data before the procedure is switched, so ButtonProc finds it
  // from the first message it handles.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TArrowButton::ButtonProc));
  Place();
}

TArrowButton::~TArrowButton() {
  if (window_ && IsWindow(window_)) {
    // Clearing the user data first sends any message arriving during destruction to DefWindowProc
    // instead of this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TArrowButton::Place() {
  if (!window_ || !PickerHandle) return;
  RECT picker{};
  GetWindowRect(PickerHandle, &picker);
  // With WS_EX_LEFTSCROLLBAR the button sits 2 pixels from the left; otherwise ArrowSize + 4 from
  // the right edge. E.g. picker 120 wide, ArrowSize 17: x = 99.
  const bool left = (GetWindowLongW(PickerHandle, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  const int x = left ? 2 : ui::RectWidth(picker) - ArrowSize - 4;
  SetWindowPos(window_, HWND_TOP, x, 0, ArrowSize, ArrowSize + 1, SWP_NOACTIVATE);
}

LRESULT CALLBACK TArrowButton::ButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TArrowButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, msg, wParam, lParam);
  return self->Handle(msg, wParam, lParam);
}

LRESULT TArrowButton::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // Hot changes only while the picker is enabled, so a disabled picker shows no hover.
      if (!Hot && IsWindowEnabled(PickerHandle)) {
        Hot = true;
        InvalidateRect(window_, nullptr, FALSE);
      }
      // Leave tracking is asked for once per entry; WM_MOUSELEAVE clears the flag so the next move
      // asks again.
      if (!trackingLeave_) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, window_, 0};
        trackingLeave_ = TrackMouseEvent(&t) != FALSE;
      }
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      if (Hot && IsWindowEnabled(PickerHandle)) {
        Hot = false;
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      // The picker opens its calendar at a press on its own button.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // The point is mapped into the picker's client coordinates and a down and an up are posted
      // there.
      MapWindowPoints(window_, PickerHandle, &p, 1);
      PostMessageW(PickerHandle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      PostMessageW(PickerHandle, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_LBUTTONUP:
      // The release hands focus back to the picker.
      SetFocus(PickerHandle);
      return 0;
    case WM_ERASEBKGND:
      // Erasing is skipped; Paint fills the whole client area itself.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = BeginPaint(window_, &ps);
      Paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(window_, msg, wParam, lParam);
  }
}

void TArrowButton::Paint(HDC dc) {
  RECT r{};
  GetClientRect(window_, &r);
  if (SkinControl) SkinControl->FillFaceColor(dc, r);
  TSkinData* data = SkinControl ? SkinControl->SkinData : nullptr;
  const TDataSkinObject* arrow = data ? data->Element(TElementSlot::ComboxArrow) : nullptr;
  if (!arrow || !arrow->Bitmap) return;
  const int frames = std::max(arrow->Frame, 1);
  // Frame 4 is drawn when hot and 1 otherwise, capped at the frame count; e.g. a 3-frame arrow
  // shows frame 3 when hot, and a single-frame one always shows frame 1.
  SkinControl->DrawFrameKeyedKept(dc, r, frames, std::min(Hot ? 4 : 1, frames), arrow->Bitmap.get());
}

TSkinDateTime::~TSkinDateTime() { delete Arrow; }

void TSkinDateTime::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                ui::TCanvas* formCanvas) {
  // A second call does nothing, and without a window handle no arrow is made.
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  if (!Handle) return;
  Arrow = new TArrowButton(this, Handle);
  // WS_CLIPCHILDREN keeps the picker's own painting off the arrow child.
  SetWindowLongPtrW(Handle, GWL_STYLE, GetWindowLongPtrW(Handle, GWL_STYLE) | WS_CLIPCHILDREN);
}

void TSkinDateTime::AfterMessage(ui::TMessage& m) {
  // Moves the button on each resize so it stays on the drop-down side.
  if (m.Msg == WM_SIZE && Arrow) Arrow->Place();
  TSkinControl::AfterMessage(m);
}

void TSkinDateTime::DrawControl(HDC dc, const RECT& rect) {
  RECT client{};
  GetClientRect(Handle, &client);
  // Draws nothing when the client area has the window's full width or full height; otherwise a
  // shadow-coloured outer line and a white inner line, after which the arrow is invalidated to
  // repaint over them.
  if (ui::RectWidth(client) == ui::RectWidth(rect) || ui::RectHeight(client) == ui::RectHeight(rect)) return;
  RECT r = rect;
  FrameRectColor(dc, r,
                 SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonShadow) : GetSysColor(COLOR_BTNSHADOW));
  InflateRect(&r, -1, -1);
  FrameRectColor(dc, r, 0xFFFFFF);
  if (Arrow) InvalidateRect(Arrow->Window(), nullptr, FALSE);
}

void TSkinDateTime::RestoreControl() {
  TSkinControl::RestoreControl();
  // When the control is gone the arrow is left in place here, and the destructor frees it instead.
  if (State != kControlGone) {
    delete Arrow;
    Arrow = nullptr;
  }
}

void RegisterDateTimeFamily() { RegisterControlFamily("TSkinDateTime", StandardCreator<TSkinDateTime>()); }

}  // namespace skin
