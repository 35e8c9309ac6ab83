// TSkinControl: the root of the control skins. One object takes over the
// messages of one control (a framework control through a removable hook, a
// raw window through a window procedure of its own), lets the control's own
// procedure run for everything it does not care about, and paints the
// control from the skin after the control painted itself, or instead of it.
// The form skin of the window keeps the list of its control skins, frees the
// ones whose windows are gone and restores the others when the skin goes.
//
// The families (buttons, check boxes, panels, ...) derive from it and
// override the ten operations below; the shared drawing and property
// routines of the control layer are members too, so every family reaches
// them with the control's own state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/component/component.h"
#include "skin/engine/skin_data.h"
#include "ui/messages.h"
#include "ui/types.h"
#include "ui/window_hook.h"

namespace ui {
class TCanvas;
class TControl;
class TImageList;
}  // namespace ui

namespace skin {

class TSkinForm;

// MouseState bits.
enum : std::uint8_t { kMouseHot = 1, kMousePressed = 2 };

// State values.
enum : int { kControlRunning = 1, kControlGone = 6 };

// The key colour the control skins leave out when they draw a keyed picture.
inline constexpr COLORREF kKeyColour = 0xFF00FF;

class TSkinControl : public base::TComponent {
  SMS_CLASS(TSkinControl, TComponent)
 public:
  // A hook object on a framework control is owned by that control (and goes
  // with it); one on a raw window by whatever the caller passes.
  explicit TSkinControl(base::TComponent* owner);
  ~TSkinControl() override;

  // Set-up of a framework control (the owner); a second call does nothing.
  virtual void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                           ui::TCanvas* formCanvas);
  // Set-up of a raw window (no framework control behind it).
  virtual void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                        ui::TCanvas* formCanvas);
  // Gives the control back its colour and ParentBackground.
  virtual void RestoreControl();
  // The pre-filter: true lets the message go on to the control's previous
  // procedure (and then AfterMessage); false finishes it with its Result.
  virtual bool BeforeMessage(ui::TMessage& message);
  virtual void AfterMessage(ui::TMessage& message);
  // Paints into `dc`, or into the window DC when dc is null.
  virtual void PaintWindow(HDC dc);
  // The family's painting of the control's rectangle at (0, 0).
  virtual void DrawControl(HDC dc, const RECT& rect);
  // Takes up the skin's current colours and repaints.
  virtual void SkinChanged();
  virtual bool AllowHotTrack();

  // Every message of the control comes here first.
  void HookWindowProc(ui::TMessage& message);
  void RepaintSkin();
  void SendMouseLeave();
  // Runs the control's previous procedure for the message (its Result is
  // the procedure's).
  void CallPrevious(ui::TMessage& message);

  // Cleared when this object is freed: a family that runs the control's own
  // procedure keeps it and stops when the procedure freed the control.
  std::shared_ptr<bool> Alive() const { return alive_; }

  // Drops the pictures kept from earlier paints (a new skin is coming).
  virtual void ForgetDrawings() const {
    frameCache_ = TFrameCache{};
    keyedFrames_.clear();
  }

  // Lays `overlay` over the control: repaints go to it, and it is
  // forgotten when it is freed first.
  void SetOverlay(ui::TControl* overlay);

  // Whether drawing failed once and the control has been given back its own
  // painting.
  bool DrawingFailed() const { return drawingFailed_; }

  // Whether the window has the keyboard focus, as its focus messages told;
  // a paint asks this rather than the system, which under Wine is a round
  // trip to the server at every call.
  bool HoldsFocus() const { return holdsFocus_; }

  // Fields.
  std::uint8_t MouseState = 0;
  ui::TCanvas* FormCanvas = nullptr;
  bool Enabled = false;
  bool Focused = false;
  std::wstring Text;
  // The raw window's procedure of this object (null with the framework hook).
  void* ObjectInstance = nullptr;
  WNDPROC OldWndProc = nullptr;
  bool SkinEnabled = true;
  bool Unicode = true;
  TSkinData* SkinData = nullptr;
  HWND Handle = nullptr;
  // The hook on the framework control; the control's previous WindowProc is
  // whatever lies below it.
  ui::TWindowHook OldWindowProc;
  ui::TControl* Control = nullptr;
  RECT WindowRect{};
  ui::TControl* Overlay = nullptr;
  bool ChangeColor = false;
  ui::TColor SavedColor = 0;
  bool Initialized = false;
  int State = 0;
  TSkinForm* SkinForm = nullptr;
  int NoForward = 0;
  bool ParentBackgroundWasTrue = false;

  // Shared routines of the control layer.
  std::wstring GetWindowTextAsString(HWND window) const;
  void SwitchParentBackground(bool save);
  static void FillRectColor(HDC dc, const RECT& rect, COLORREF color);
  static void FrameRectColor(HDC dc, const RECT& rect, COLORREF color);
  void FillFaceColor(HDC dc, const RECT& rect) const;
  void FillParentColor(HDC dc, const RECT& rect) const;
  LONG_PTR GetWindowLongAW(HWND window, int index) const;
  void DrawTextFocusRect(HDC dc, UINT flags, const RECT& rect) const;
  UINT TextDrawFlags(UINT flags) const;
  void ForwardMouseDown(const ui::TMessage& message);
  void HandlePaint(ui::TMessage& message);
  void HandleEraseBkgnd(ui::TMessage& message);
  // The element's frame laid as a nine-grid over the rectangle, keyed when
  // the element is transparent or `keyed` says so; the picture (and mask)
  // is kept for the next paint at the same size and frame.
  void DrawElementFrame(HDC dc, const RECT& rect, int frameCount, int frameIndex,
                        const TDataSkinObject* element, bool keyed = false) const;
  // DrawFrameKeyed with the stretched frame and its mask kept (one of each
  // strip): a repaint at the same size and frame draws the kept pair.
  void DrawFrameKeyedKept(HDC dc, const RECT& rect, int frameCount, int frameIndex, HBITMAP bitmap) const;
  void DrawGlyphCaption(ui::TCanvas& canvas, const RECT& rect, int align, const std::wstring& caption,
                        int imageIndex, const ui::TImageList* images) const;
  void DrawCaptionCentered(ui::TCanvas& canvas, const RECT& rect, UINT flags, bool enabled,
                           const std::wstring& caption) const;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  friend struct TControlSkinHook;
  void ReportDrawingFailure();
  void ForgetControl();
  const ui::THookNext* next_ = nullptr;
  // The element frame last built by DrawElementFrame: a repaint at the same
  // size copies it instead of cutting and laying the nine parts again (and,
  // for a transparent element, instead of making its mask again).
  struct TFrameCache {
    const TDataSkinObject* element = nullptr;
    HBITMAP source = nullptr;
    int width = 0, height = 0, count = 0, index = 0;
    TOwnedBitmap picture;
    TOwnedBitmap mask;
  };
  mutable TFrameCache frameCache_;
  // The keyed frames last drawn by DrawFrameKeyedKept, one for each strip.
  struct TKeyedFrame {
    HBITMAP source = nullptr;
    int width = 0, height = 0, count = 0, index = 0;
    TOwnedBitmap picture;
    TOwnedBitmap mask;
  };
  mutable std::vector<TKeyedFrame> keyedFrames_;
  // Cleared by the destructor, so a hook that is running then stops touching
  // this object.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool drawingFailed_ = false;
  bool holdsFocus_ = false;
};

// Shared routines that need no control skin.
// Source's size and pixel format into Dest, then Source drawn at (0, 0).
void CopyBitmap(HBITMAP source, TOwnedBitmap& dest);
// Frame `frameIndex` (1-based) of `frameCount` equal frames side by side,
// stretched to the rectangle, pixels of the key colour left out.
void DrawFrameKeyed(HDC dc, const RECT& rect, int frameCount, int frameIndex, HBITMAP bitmap);
void DrawFrameKeyed(ui::TCanvas& canvas, const RECT& rect, int frameCount, int frameIndex,
                    HBITMAP bitmap);
// The same through a monochrome mask (DrawTransparentBitmap).
void DrawFrameKeyedMasked(HDC dc, const RECT& rect, int frameCount, int frameIndex, HBITMAP bitmap);
// A single-line caption aligned left, right or centre and centred both ways
// by its measured size.
void DrawAlignedCaption(ui::TCanvas& canvas, const RECT& rect, const std::wstring& caption,
                        ui::TAlignment alignment, bool enabled);

// Published properties by name (the framework's published properties only).
std::int64_t GetOrdPropByName(const base::TComponent* instance, std::string_view name);
std::wstring GetPropAsString(const base::TComponent* instance, std::string_view name);
std::wstring GetStrPropByName(const base::TComponent* instance, std::string_view name);
base::TComponent* GetObjectPropByName(const base::TComponent* instance, std::string_view name,
                                      std::string_view className);
void SetPropByName(base::TComponent* instance, std::string_view name, const std::wstring& value);

// Where the control layer writes what went wrong (drawing failures); the
// program points it at its log. Without a sink the text goes to the debugger.
using TControlLogSink = void (*)(const std::wstring& text);
void SetControlLogSink(TControlLogSink sink);
void LogControlFailure(const std::wstring& text);

}  // namespace skin
