/*
 * Shows one pop-up notice. ShowPopup fills in the labels, click handler and number, then ShowBox
 * places the box at its slot, lays it out, paints it, slides it in and, for an auto-closing box,
 * starts the timer. The first of time-out, message click or close click passes BeginClosing and
 * runs Finish, which slides the box out, leaves its manager's slot and releases it. Window styles
 * and message handling keep the box from taking the focus.
 */
#include "shared/popup/popup_box.h"

#include <windows.h>

#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "shared/popup/notify_sound.h"
#include "shared/popup/popup_mgr.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"

namespace shared {

namespace {

using base::text::FromWide;
using base::text::ToWide;

// The lifetime of an auto-closing box: the timer fires after five seconds.
constexpr unsigned kLifeMs = 5000;
constexpr char16_t kSoundFile[] = u"Media\\notify.wav";
constexpr char16_t kMissedCallSequence[] = u"1122";

// Labels are transparent so the gradient image shows through, and they keep their own font so
// colour and style changes stay on the label.
ui::TLabel* NewLabel(TPopupBox* box, ui::TWinControl* parent, const wchar_t* name) {
  auto* label = new ui::TLabel(box);
  label->SetName(name);
  label->SetParent(parent);
  label->SetTransparent(true);
  label->SetParentFont(false);
  return label;
}

}  // namespace

TPopupBox::TPopupBox(base::TComponent* owner) : ui::TForm(owner) {
  SetBorderStyle(ui::TFormBorderStyle::bsNone);
  SetFormStyle(ui::TFormStyle::fsStayOnTop);
  SetBounds(0, 0, kPopupWidth, kPopupHeight);
  // Row 0 of the gradient is the system's inactive-caption gradient colour and the last row is
  // white.
  GradientFrom = static_cast<ui::TColor>(GetSysColor(COLOR_GRADIENTINACTIVECAPTION));
  GradientTo = ui::clWhite;

  Panel = new ui::TPanel(this);
  Panel->SetName(L"Panel");
  Panel->SetParent(this);
  Panel->SetAlign(ui::TAlign::alClient);
  Panel->SetBevelOuter(ui::TBevelCut::bvNone);
  Panel->SetBevelInner(ui::TBevelCut::bvLowered);
  Panel->BevelWidth = 1;
  Panel->SetCaption(L"");

  Image = new ui::TImage(this);
  Image->SetName(L"Image");
  Image->SetParent(Panel);
  Image->SetAlign(ui::TAlign::alClient);
  Image->Stretch = true;

  TitleLabel = NewLabel(this, Panel, L"TitleLabel");
  TitleLabel->SetAutoSize(false);
  TitleLabel->SetWordWrap(true);
  TitleLabel->SetBounds(0, 0, kPopupWidth, 16);

  MessageLabel = NewLabel(this, Panel, L"MessageLabel");
  MessageLabel->SetWordWrap(true);
  MessageLabel->SetLayout(ui::TTextLayout::tlCenter);
  MessageLabel->SetBounds(0, 0, kPopupWidth - 15, 16);
  MessageLabel->OnClick = [this](base::TComponent* sender) { MessageClick(sender); };

  CloseLabel = NewLabel(this, Panel, L"CloseLabel");
  CloseLabel->Font().SetColor(ui::clRed);
  CloseLabel->SetCursor(ui::crHandPoint);
  CloseLabel->SetCaption(L"【关闭】");
  CloseLabel->OnClick = [this](base::TComponent* sender) { CloseLabelClick(sender); };

  // A left press on the background, picture or title drags the box; the message and close labels
  // keep their clicks instead.
  auto drag = [this](base::TComponent* sender, ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    FormMouseDown(sender, button, shift, x, y);
  };
  Panel->OnMouseDown = drag;
  Image->OnMouseDown = drag;
  TitleLabel->OnMouseDown = drag;

  Timer = new ui::TTimer(this);
  Timer->SetName(L"Timer");
  Timer->SetEnabled(false);
  Timer->SetInterval(kLifeMs);
  Timer->SetOnTimer([this](base::TComponent* sender) { TimeoutTimer(sender); });
}

TPopupBox::~TPopupBox() {
  // A box freed while its manager still holds it empties its slot, so the manager no longer points
  // at it.
  if (manager_) manager_->Forget(this);
}

void TPopupBox::CreateParams(ui::TCreateParams& params) {
  ui::TForm::CreateParams(params);
  // Owned by no window: a minimised main window does not take the notices
  // with it. Never activated, never in the task bar.
  params.WndParent = nullptr;
  // A bare popup window with no caption or border, whose own painting skips the areas of its child
  // controls.
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
  params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TPopupBox::VisibleChanged() {
  if (!Visible()) {
    ui::TForm::VisibleChanged();
    return;
  }
  // Shown without taking the focus from whatever the user is doing.
  SetWindowPos(Handle(), HWND_TOPMOST, Left(), Top(), Width(), Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TPopupBox::WndProc(ui::TMessage& message) {
  if (message.Msg == WM_MOUSEACTIVATE) {
    // A click on the box is handled without activating it, so the focus stays where it was.
    message.Result = MA_NOACTIVATE;
    return;
  }
  ui::TForm::WndProc(message);
}

TWorkArea TPopupBox::WorkArea() const {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

void TPopupBox::ShowPopup(const std::wstring& Title, const std::wstring& Text, std::int32_t clickParam,
                          ui::TColor FontColor, bool autoClose, TPopupClickEvent onClick, const std::wstring& number) {
  if (Caption() != Title) SetCaption(Title);
  if (TitleLabel->Caption() != Title) TitleLabel->SetCaption(Title);
  if (MessageLabel->Caption() != Text) MessageLabel->SetCaption(Text);
  MessageLabel->Font().SetColor(FontColor);
  AutoClose = autoClose;
  // A box shown again loses any running countdown here; ShowBox restarts it at the full five
  // seconds when autoClose is set.
  Timer->SetEnabled(false);
  OnClick = std::move(onClick);
  Number = number;
  if (OnClick) {
    MessageLabel->Font().SetStyle(ui::fsUnderline);
    MessageLabel->SetCursor(ui::crHandPoint);
  } else {
    MessageLabel->Font().SetStyle(0);
    MessageLabel->SetCursor(ui::crDefault);
  }
  ClickParam = clickParam;
  ShowBox();
  // The sound follows the finished slide-in and comes from Media\notify.wav under the program
  // directory.
  PlayNotifySound(ToWide(ProgramDir() + kSoundFile));
}

void TPopupBox::ShowBox() {
  // Step 0 is zero height at the work area's bottom edge, raised by the slot; for example, slot 1
  // is raised 120 pixels.
  const TPopupRect start = SlideInBounds(WorkArea(), {OffsetX, OffsetY}, 0);
  SetBounds(start.Left, start.Top, kPopupWidth, kPopupHeight);
  LayoutLabels();
  PaintGradient();
  Animate(0);
  if (AutoClose) Timer->SetEnabled(true);
}

void TPopupBox::LayoutLabels() {
  const int bevel = Panel->BevelWidth;
  TitleLabel->SetBounds(bevel + 2, bevel + 3, kPopupWidth, TitleLabel->Height());
  // A 150-pixel-wide message gets left CentredOffset(200, 150) = 25.
  MessageLabel->SetBounds(CentredOffset(kPopupWidth, MessageLabel->Width()),
                          CentredOffset(kPopupHeight, MessageLabel->Height()), MessageLabel->Width(),
                          MessageLabel->Height());
  // Inside the panel, clear of its right bevel.
  CloseLabel->SetBounds(kPopupWidth - CloseLabel->Width() - bevel - 4, 5, CloseLabel->Width(),
                        CloseLabel->Height());
}

void TPopupBox::PaintGradient() {
  // Until the panel has a size, the full box size is used, so the bitmap is never empty.
  const int w = Panel->ClientWidth() > 0 ? Panel->ClientWidth() : kPopupWidth;
  const int h = Panel->ClientHeight() > 0 ? Panel->ClientHeight() : kPopupHeight;
  ui::TBitmap& picture = Image->Picture();
  picture.SetSize(w, h);
  ui::TCanvas& canvas = picture.Canvas();
  const std::uint32_t from = static_cast<std::uint32_t>(ui::ColorToRGB(GradientFrom));
  const std::uint32_t to = static_cast<std::uint32_t>(ui::ColorToRGB(GradientTo));
  for (int y = 0; y <= h; ++y) {
    // Row y gets step y + 1 of h + 1, so row 0 is GradientFrom and row h is GradientTo.
    canvas.Pen.Color = static_cast<ui::TColor>(GradientColor(from, to, y + 1, h + 1));
    canvas.MoveTo(0, y);
    canvas.LineTo(w, y);
  }
  Image->Invalidate();
}

void TPopupBox::Animate(int Mode) {
  const TWorkArea area = WorkArea();
  if (Mode == 0) {
    // Starts as a zero-height strip at the bottom edge less the slot's offset, and only then
    // becomes visible.
    SetBounds(Left(), area.Bottom - OffsetY, kPopupWidth, 0);
    SetVisible(true);  // not Show(): that would take the focus
    // The box gains one pixel of height per step, up to 120; the repaint at step 60 shows the
    // content mid-slide.
    for (int step = 1; step <= kPopupHeight; ++step) {
      const TPopupRect r = SlideInBounds(area, {OffsetX, OffsetY}, step);
      SetBounds(r.Left, r.Top, r.Width, r.Height);
      if (step == kPopupHeight / 2) Repaint();
    }
    return;
  }
  // Mode 1 re-asserts topmost so the shrinking box stays above other windows, then gives that up
  // once it has no height.
  if (HandleAllocated()) SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  while (Height() > 0) SetBounds(Left(), Top() + 1, Width(), Height() - 1);
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TPopupBox::BeginClosing() {
  Timer->SetEnabled(false);
  if (closing_) return false;
  closing_ = true;
  return true;
}

void TPopupBox::TimeoutTimer(base::TComponent*) {
  if (!BeginClosing()) return;
  if (core::gLogMgr) core::gLogMgr->WriteLog(10, u"popupbox phonenumber", FromWide(Number));
  SendMissedCallText();
  Finish();
}

void TPopupBox::SendMissedCallText() {
  TwebInterFace* service = gWebInterFace.get();
  // Does nothing, quietly, without the web service, a configured missed-call message or a valid
  // number.
  if (!service || core::gParam.FailRecMessage.empty() || !service->IsValidPhoneNumber(Number)) return;
  const std::wstring text = ToWide(core::gParam.FailRecMessage);
  try {
    // Offline the wrapper shows its one refusal and returns a failure.
    if (service->SendSMS(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd), Number, text, L"",
                         ToWide(std::u16string(kMissedCallSequence))) != 0)
      return;
    // Only a send that returned zero is recorded as a sent message.
    service->PostSingleSMS(ToWide(core::gParam.LoginID), Number, text, L"", L"");
  } catch (const std::exception& e) {
    // The text went out but could not be recorded: say so, and still go.
    ShowError(L"未接来电短信已发送，但未能记入已发短信：" + ui::ExceptionMessage(e));
  }
}

void TPopupBox::MessageClick(base::TComponent*) {
  if (!BeginClosing()) return;
  // The click handler runs before the box starts to slide out.
  if (OnClick) OnClick(ClickParam);
  Finish();
}

void TPopupBox::CloseLabelClick(base::TComponent*) {
  if (BeginClosing()) Finish();
}

void TPopupBox::FormMouseDown(base::TComponent*, ui::TMouseButton Button, ui::TShiftState, int, int) {
  if (Button != ui::TMouseButton::mbLeft || !HandleAllocated()) return;
  // Releasing the mouse and sending a move command with HTCAPTION lets the system drag the
  // borderless box as if by a title bar.
  ReleaseCapture();
  SendMessageW(Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void TPopupBox::Finish() {
  // Slides out, hides, leaves the slot, and marks the box released so the manager never deletes
  // it; Release then frees it after the current message.
  Animate(1);
  Hide();
  if (manager_) manager_->Forget(this);
  manager_ = nullptr;
  released_ = true;
  Release();
}

}  // namespace shared
