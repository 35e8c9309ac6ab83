/*
 * Runs every message of a skinned control through one object. A framework control reaches
 * HookWindowProc through the TControlSkinHook that InitControl places on it, and a raw window
 * through the procedure that InitHwnd installs. HookWindowProc tracks focus and honours
 * WM_SKINENABLE. It then asks BeforeMessage whether the previous procedure should run, runs it
 * through CallPrevious, and follows with AfterMessage, which paints after WM_PAINT. The shared
 * alive flag, cleared by the destructor, stops each step once the control's own procedure has
 * freed this object. A drawing failure turns the skin off for that control and is told through the
 * log sink.
 */
#include "skin/engine/controls/skin_control.h"

#include <windowsx.h>

#include <memory>
#include <vector>

#include "skin/engine/controls/raw_window_proc.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/gdi/draw_routines.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/win_control.h"

namespace skin {

// The hook a control skin puts on its framework control. A type of its own,
// so that a control can be asked whether it carries one.
struct TControlSkinHook {
  TSkinControl* self;
  std::shared_ptr<bool> alive;
  // Sets next_ to this hook's `next` for the length of the call, so CallPrevious reaches the
  // procedure below the hook. The outer value comes back afterwards, even when an exception
  // leaves, so a message sent while another is being handled sees its own next. `keep` holds the
  // flag even if this object is freed meanwhile.
  void operator()(ui::TMessage& m, const ui::THookNext& next) const {
    const std::shared_ptr<bool> keep = alive;
    TSkinControl* object = self;
    const ui::THookNext* outer = object->next_;
    object->next_ = &next;
    struct TRestore {
      const std::shared_ptr<bool>& alive;
      TSkinControl* object;
      const ui::THookNext* outer;
      ~TRestore() {
        // Skipped when the object was freed during the message, since writing next_ would then
        // touch freed memory.
        if (*alive) object->next_ = outer;
      }
    } restore{keep, object, outer};
    object->HookWindowProc(m);
  }
};

namespace {

// While null, LogControlFailure writes to the debugger instead.
TControlLogSink g_logSink = nullptr;

}  // namespace

void SetControlLogSink(TControlLogSink sink) { g_logSink = sink; }

void LogControlFailure(const std::wstring& text) {
  if (g_logSink) {
    g_logSink(text);
    return;
  }
  const std::wstring line = L"skin: " + text + L"\n";
  OutputDebugStringW(line.c_str());
}

TSkinControl::TSkinControl(base::TComponent* owner) : base::TComponent(owner) {}

TSkinControl::~TSkinControl() {
  *alive_ = false;
  // The hook comes off whatever hooks came or went around it; once the
  // control has gone this does nothing.
  OldWindowProc.Remove();
  // Drops the free notifications of the control and the overlay, so neither calls back into this
  // object once it is gone.
  ForgetControl();
  if (ObjectInstance) {
    TRawWindowProc::Release(static_cast<TRawWindowProc*>(ObjectInstance));
    ObjectInstance = nullptr;
  }
  if (SkinForm) SkinForm->RemoveControl(this);
}

void TSkinControl::ForgetControl() {
  if (Control && Control != Owner()) Control->RemoveFreeNotification(this);
  if (Overlay) Overlay->RemoveFreeNotification(this);
  Control = nullptr;
  Overlay = nullptr;
}

void TSkinControl::SetOverlay(ui::TControl* overlay) {
  if (Overlay == overlay) return;
  if (Overlay) Overlay->RemoveFreeNotification(this);
  Overlay = overlay;
  if (Overlay) Overlay->FreeNotification(this);
}

void TSkinControl::Notification(base::TComponent* component, base::TOperation operation) {
  base::TComponent::Notification(component, operation);
  // Only removals matter; the reference to the freed component is cleared so later calls do not
  // reach it.
  if (operation != base::TOperation::opRemove) return;
  if (component == Overlay) Overlay = nullptr;
  if (component == Control) {
    Control = nullptr;
    // The hook is reset to an empty one without going through the departing control.
    OldWindowProc = ui::TWindowHook();
  }
}

void TSkinControl::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                               ui::TCanvas* formCanvas) {
  // A second call returns at once and keeps the first call's form, data and colours.
  if (Initialized) return;
  ChangeColor = changeColor;
  SkinData = skinData;
  SkinForm = skinForm;
  FormCanvas = formCanvas;
  Control = base::As<ui::TControl>(Owner());
  // An owner that is not a control throws before any hook is placed or the form learns of this
  // object.
  if (!Control) throw ui::Exception(L"A control skin needs a control as its owner.");
  if (auto* windowed = base::As<ui::TWinControl>(Control)) {
    Handle = windowed->Handle();
    Unicode = IsWindowUnicode(Handle) != FALSE;
    // A first reading of the focus; after this, HookWindowProc keeps it from WM_SETFOCUS and
    // WM_KILLFOCUS.
    holdsFocus_ = GetFocus() == Handle;
  }
  // The hook gets its own copy of alive_, so it can tell after a message whether this object still
  // exists.
  OldWindowProc = ui::TWindowHook(*Control, TControlSkinHook{this, alive_});
  if (SkinForm) SkinForm->AddControl(this);
  if (ChangeColor && SkinData) {
    SwitchParentBackground(true);
    // The colour is saved before the skin's face colour replaces it; RestoreControl puts it back.
    SavedColor = Control->Color();
    Control->SetColor(static_cast<ui::TColor>(SkinData->Colours().ButtonFace));
  }
  if (ParentBackgroundWasTrue) NoForward = 1;
  Control->Invalidate();
  Initialized = true;
  State = kControlRunning;
}

void TSkinControl::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                            ui::TCanvas* formCanvas) {
  if (Initialized) return;
  Handle = handle;
  SkinData = skinData;
  SkinForm = skinForm;
  FormCanvas = formCanvas;
  Enabled = true;
  NoForward = 0;
  if (SkinForm) SkinForm->AddControl(this);
  Unicode = IsWindowUnicode(Handle) != FALSE;
  holdsFocus_ = Handle && GetFocus() == Handle;
  Text = GetWindowTextAsString(Handle);
  // OldWndProc goes to Install and is what CallPrevious later calls for this raw window.
  TRawWindowProc* proc = TRawWindowProc::Install(this, Handle, Unicode, OldWndProc);
  if (!proc) throw ui::Exception(L"No window procedure is free for another skinned window.");
  ObjectInstance = proc;
  InvalidateRect(Handle, nullptr, TRUE);
  Initialized = true;
  State = kControlRunning;
}

void TSkinControl::RestoreControl() {
  // Only a skin set up with changeColor touched the colour or ParentBackground, so nothing else is
  // undone.
  if (!ChangeColor || !Control) return;
  SwitchParentBackground(false);
  Control->SetColor(SavedColor);
}

void TSkinControl::SkinChanged() {
  ForgetDrawings();
  if (ChangeColor && Control && SkinData)
    Control->SetColor(static_cast<ui::TColor>(SkinData->Colours().ButtonFace));
  RepaintSkin();
}

void TSkinControl::RepaintSkin() {
  if (Overlay) {
    Overlay->Invalidate();
    return;
  }
  if (!Handle) return;
  InvalidateRect(Handle, nullptr, TRUE);
  // Inside a skin change of the whole window one redraw follows.
  if (SkinForm && SkinForm->State() == kStateChanging) return;
  UpdateWindow(Handle);
}

void TSkinControl::SendMouseLeave() {
  if (Handle) SendMessageW(Handle, ui::CM_MOUSELEAVE, 0, 0);
}

bool TSkinControl::AllowHotTrack() { return true; }

void TSkinControl::DrawControl(HDC, const RECT&) {}

void TSkinControl::CallPrevious(ui::TMessage& m) {
  // next_ is set only while TControlSkinHook runs. Outside it, a raw window's saved procedure is
  // used, and with neither the message keeps its Result unchanged.
  if (next_) {
    (*next_)(m);
    return;
  }
  if (ObjectInstance && Handle) {
    m.Result = Unicode ? CallWindowProcW(OldWndProc, Handle, m.Msg, m.WParam, m.LParam)
                       : CallWindowProcA(OldWndProc, Handle, m.Msg, m.WParam, m.LParam);
  }
}

void TSkinControl::HookWindowProc(ui::TMessage& m) {
  // Heard whether the skin is on or off: the focus may move while it is off.
  if (m.Msg == WM_SETFOCUS)
    holdsFocus_ = true;
  else if (m.Msg == WM_KILLFOCUS)
    holdsFocus_ = false;
  if (m.Msg == WM_SKINENABLE) {
    // WParam is read as signed: a positive value turns the skin on, and zero or a negative value
    // turns it off.
    SkinEnabled = static_cast<INT_PTR>(m.WParam) > 0;
    if (SkinEnabled) RepaintSkin();
    return;
  }
  if (!SkinEnabled) {
    CallPrevious(m);
    return;
  }
  // The control's own procedure may free the control, and this object
  // with it.
  const std::shared_ptr<bool> alive = Alive();
  // BeforeMessage can free the object too, so alive is checked before the previous procedure runs
  // and again before AfterMessage.
  if (BeforeMessage(m) && *alive) {
    CallPrevious(m);
    if (*alive) AfterMessage(m);
  }
}

bool TSkinControl::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_NCDESTROY: {
      const std::shared_ptr<bool> alive = Alive();
      // The window first gets its own destruction handling. Returning false keeps HookWindowProc
      // from running the procedure a second time.
      CallPrevious(m);
      if (!*alive) return false;
      SkinEnabled = false;
      State = kControlGone;
      RestoreControl();
      return false;
    }
    // Answers 1, showing that the window carries a skin, without passing the query on.
    case WM_SKINQUERY:
      m.Result = 1;
      return false;
    default:
      return true;
  }
}

void TSkinControl::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      // A WM_PAINT WParam may carry a DC; when it is null, PaintWindow draws through the window
      // DC.
      PaintWindow(reinterpret_cast<HDC>(m.WParam));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case ui::CM_ENABLEDCHANGED:
      RepaintSkin();
      break;
    case WM_SKINENABLE:
      SkinEnabled = m.WParam != 0;
      break;
    default:
      break;
  }
}

void TSkinControl::PaintWindow(HDC dc) {
  RECT r{};
  if (!Handle || !GetWindowRect(Handle, &r)) return;
  // WindowRect keeps screen coordinates, while drawing gets the rectangle moved to (0, 0). For
  // example, a window at (100,50)-(180,70) paints (0,0)-(80,20).
  WindowRect = r;
  OffsetRect(&r, -r.left, -r.top);
  try {
    if (dc) {
      DrawControl(dc, r);
    } else {
      const ui::TWindowDC windowDC(Handle);
      DrawControl(windowDC.Handle(), r);
    }
  } catch (...) {
    ReportDrawingFailure();
  }
}

void TSkinControl::ReportDrawingFailure() {
  // Called inside a catch block. The control goes back to its own painting;
  // the failure is told once, not at every paint.
  const bool first = !drawingFailed_;
  drawingFailed_ = true;
  SkinEnabled = false;
  std::wstring what = L"drawing failed";
  try {
    // Rethrows the exception being handled only to read its message; a non-standard exception
    // keeps the default text.
    throw;
  } catch (const std::exception& e) {
    what = ui::ExceptionMessage(e);
  } catch (...) {
  }
  std::wstring name(ClassName().begin(), ClassName().end());
  LogControlFailure(name + L": " + what + L"; the control paints itself from now on");
  if (first) ui::HandleEscapedException();
  // The invalidation makes the control repaint itself at once, now that the skin is off.
  if (Handle) InvalidateRect(Handle, nullptr, TRUE);
}

}  // namespace skin
