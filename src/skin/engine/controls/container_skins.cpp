/*
 * Skins panels, group boxes, tab sheets and tab controls. Panels only swap their colour for the
 * skin's face colour and restore it later; group boxes and tab sheets paint the face, frame and
 * caption, then their graphic child controls. The tab control prepares flipped or turned copies of
 * the skin's tab and pane pictures whenever the skin or style is read, draws every tab into a
 * strip laid out as if the tabs were on top, turns that strip to the tab side and copies it out,
 * keeping close-cross boxes in the control's own coordinates for clicks. TSkinTabBtn draws the
 * same way from the button picture.
 */
#include "skin/engine/controls/container_skins.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "skin/image/img_util.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/exception.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/win_control.h"

namespace skin {

namespace {

// RestoreControl sets kStateRestored, and leaves a box already in kStateKeepsSkin as it is.
constexpr int kStateRestored = 2;
constexpr int kStateKeepsSkin = 4;

// The skin's button face as stored, or the system face colour when there is no skin data.
COLORREF Face(const TSkinData* data) {
  return data ? static_cast<COLORREF>(data->Colours().ButtonFace) : GetSysColor(COLOR_BTNFACE);
}

// A 24-bit copy of the bitmap, with the pixel routine applied.
template <class F>
TOwnedBitmap Copy24(HBITMAP source, F&& change) {
  // Returns an empty bitmap when the pixels cannot be read or have no width; the source handle is
  // not changed.
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(source);
  if (!pixels || pixels->Width() == 0) return {};
  change(*pixels);
  return BitmapFromPixels(*pixels);
}

// Turns an owned bitmap with one of the handle routines.
void Turn(TOwnedBitmap& bitmap, bool (*routine)(HBITMAP&)) {
  // The handle leaves the owner while the routine runs, since the routine may replace it; the
  // owner then takes whatever handle the routine left.
  HBITMAP h = bitmap.release();
  routine(h);
  bitmap.reset(h);
}

}  // namespace

int TabPositionFromStyle(LONG_PTR style) {
  // Vertical with bottom means right-hand tabs: TCS_VERTICAL | TCS_BOTTOM gives kTabsRight,
  // TCS_VERTICAL alone kTabsLeft.
  const bool vertical = (style & TCS_VERTICAL) != 0;
  if (style & TCS_BOTTOM) return vertical ? kTabsRight : kTabsBottom;
  return vertical ? kTabsLeft : kTabsTop;
}

// Maps a tab rectangle from the control into the strip, which is drawn as if the tabs were on top
// and is height wide for side tabs. Example: in a 300×200 control a left tab {0,10,40,60} becomes
// {140,0,190,40}.
RECT TabRectToStrip(const RECT& r, int position, int width, int height) {
  switch (position) {
    case kTabsLeft:  // the strip is turned left afterwards
      return RECT{height - r.bottom, r.left, height - r.top, r.right};
    case kTabsRight:  // turned right afterwards
      return RECT{r.top, width - r.right, r.bottom, width - r.left};
    default:
      return r;
  }
}

// The inverse of TabRectToStrip: {140,0,190,40} for left tabs in a 300×200 control gives back
// {0,10,40,60}; it brings close boxes back to control coordinates for hit tests.
RECT StripRectToTab(const RECT& r, int position, int width, int height) {
  switch (position) {
    case kTabsLeft:
      return RECT{r.top, height - r.right, r.bottom, height - r.left};
    case kTabsRight:
      return RECT{width - r.bottom, r.left, width - r.top, r.right};
    default:
      return r;
  }
}

// --- Panels ------------------------------------------------------------------

void TSkinBox::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                           ui::TCanvas* formCanvas) {
  if (Initialized) return;
  ChangeColor = changeColor;
  SkinData = skinData;
  FormCanvas = formCanvas;
  SkinForm = skinForm;
  Control = base::As<ui::TControl>(Owner());
  // Sets up without the base InitControl, and refuses an owner that is not a control.
  if (!Control) throw ui::Exception(L"A panel skin needs a control as its owner.");
  if (auto* windowed = base::As<ui::TWinControl>(Control); windowed && windowed->HandleAllocated())
    Handle = windowed->Handle();
  if (SkinForm) SkinForm->AddControl(this);
  // Only with ChangeColor and skin data: the old colour is saved for RestoreControl before the
  // face colour replaces it.
  if (ChangeColor && SkinData) {
    SwitchParentBackground(true);
    SavedColor = Control->Color();
    Control->SetColor(static_cast<ui::TColor>(SkinData->Colours().ButtonFace));
  }
  // The window procedure stays the control's own: the colour is the skin.
  Initialized = true;
  State = kControlRunning;
}

void TSkinBox::RestoreControl() {
  // A box in the keep-skin state keeps its colours; otherwise the saved colour comes back only if
  // it was changed, and the state becomes restored either way.
  if (State != kStateKeepsSkin) {
    if (ChangeColor && Control) {
      SwitchParentBackground(false);
      Control->SetColor(SavedColor);
    }
    State = kStateRestored;
  }
}

bool TSkinBoxH::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND: {
      // The whole window, moved to the origin, is filled with the face colour; 0 is answered and
      // the control's own erase does not run.
      RECT r{};
      GetWindowRect(Handle, &r);
      OffsetRect(&r, -r.left, -r.top);
      FillRectColor(reinterpret_cast<HDC>(m.WParam), r, Face(SkinData));
      m.Result = 0;
      return false;
    }
    case WM_CTLCOLORSTATIC:
      // The previous procedure runs first so its DC settings stay, then the returned brush becomes
      // the skin's face brush.
      CallPrevious(m);
      if (SkinData) m.Result = reinterpret_cast<LRESULT>(SkinData->ButtonFaceBrush());
      return false;
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

// --- Group box ---------------------------------------------------------------

void TSkinGroupBox::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  // NoForward serves as "paints itself": a framework group box is painted
  // whole here; a raw one paints first and gets the skin's frame over it.
  NoForward = Control ? 1 : 0;
}

bool TSkinGroupBox::BeforeMessage(ui::TMessage& m) {
  // Only a whole-painted group box takes WM_PAINT here; a raw one paints first and the skin draws
  // over it.
  if (m.Msg == WM_PAINT && NoForward) {
    HandlePaint(m);
    m.Result = 0;
    return false;
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinGroupBox::DrawControl(HDC dc, const RECT& rect) {
  // The window text wins; a framework control's Caption is used only when it is empty.
  std::wstring text = GetWindowTextAsString(Handle);
  if (text.empty() && Control) text = Control->Caption();
  if (Control) FillFaceColor(dc, rect);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle, WM_GETFONT, 0, 0));
  COLORREF textColour = GetSysColor(COLOR_BTNTEXT);
  if (Control) {
    if (!font) font = Control->Font().Handle();
    textColour = ui::ColorToRGB(Control->Font().Color());
  }
  const ui::TSelectedObject selectFont(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE zero{};
  // The height of "0" in the selected font sets the caption line, and the frame's top runs through
  // its middle: h 16 puts the frame at y 7.
  GetTextExtentPoint32W(dc, L"0", 1, &zero);
  const int h = zero.cy;
  const int w = ui::RectWidth(rect), height = ui::RectHeight(rect);
  const COLORREF face = Face(SkinData);
  // A raw box has painted its own frame; two face-coloured rectangles cover its outer two pixels
  // before the skin's rounded frame goes on.
  if (!NoForward) {
    const ui::TOwnedBrush brush(CreateSolidBrush(face));
    RECT outer{0, h / 2 - 1, w, height};
    FrameRect(dc, &outer, brush.get());
    InflateRect(&outer, -1, -1);
    FrameRect(dc, &outer, brush.get());
  }
  {
    const COLORREF shadow = SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonShadow)
                                     : GetSysColor(COLOR_BTNSHADOW);
    const ui::TOwnedPen pen(CreatePen(PS_SOLID, 1, shadow));
    const ui::TSelectedObject selectPen(dc, pen.get());
    const ui::TSelectedObject selectBrush(dc, GetStockObject(NULL_BRUSH));
    // A hollow brush keeps the inside as painted; only the shadow-coloured rounded outline is
    // drawn.
    RoundRect(dc, 1, h / 2 - 1, w - 1, height - 1, 5, 5);
  }
  if (!text.empty()) {
    // An opaque face-coloured background: the caption covers the frame line.
    const int oldMode = SetBkMode(dc, OPAQUE);
    const COLORREF oldBack = SetBkColor(dc, face);
    const COLORREF oldText = SetTextColor(dc, textColour);
    // WS_EX_RIGHT puts the caption at the right with the same 8-pixel inset: w 200 and text 50
    // wide gives box.left 142, never below 0.
    const bool right = (GetWindowLongAW(Handle, GWL_EXSTYLE) & WS_EX_RIGHT) != 0;
    RECT box{8, 0, w - 8, h};
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (right) {
      box.left = std::max(0, w - 8 - static_cast<int>(size.cx));
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                TextDrawFlags(DT_RIGHT | DT_EXPANDTABS));
    } else {
      // A left caption box is cut to the text's width (within the control), so the opaque
      // background covers only the text.
      box.right = std::min<LONG>(w, 8 + size.cx);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, TextDrawFlags(DT_EXPANDTABS));
    }
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SetBkMode(dc, oldMode);
  }
  // After face, frame and caption, a whole-painted group box draws its graphic child controls onto
  // the same DC.
  if (NoForward)
    if (auto* windowed = base::As<ui::TWinControl>(Control)) windowed->PaintControls(dc);
}

// --- Tab sheet ---------------------------------------------------------------

bool TSkinTabSheet::BeforeMessage(ui::TMessage& m) {
  // Only while NoForward is clear does the sheet take erase (face brush over the client, answering
  // 1) and paint (through HandlePaint); otherwise every message goes to the base.
  if (!NoForward) {
    if (m.Msg == WM_ERASEBKGND) {
      RECT r{};
      GetClientRect(Handle, &r);
      if (SkinData) FillRect(reinterpret_cast<HDC>(m.WParam), &r, SkinData->ButtonFaceBrush());
      m.Result = 1;
      return false;
    }
    if (m.Msg == WM_PAINT || m.Msg == WM_PRINT) {
      HandlePaint(m);
      m.Result = 0;
      return false;
    }
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinTabSheet::DrawControl(HDC dc, const RECT& rect) {
  // Face first, then the sheet's graphic children on top.
  FillFaceColor(dc, rect);
  if (auto* windowed = base::As<ui::TWinControl>(Control)) windowed->PaintControls(dc);
}

// --- Tab control -------------------------------------------------------------

TSkinTab::TSkinTab(base::TComponent* owner) : TSkinControl(owner) {}

TSkinTab::~TSkinTab() {
  // A raw up-down skin has no owner: it goes with this one.
  if (UpDown && !UpDown->Owner()) delete UpDown;
}

void TSkinTab::Notification(base::TComponent* component, base::TOperation operation) {
  TSkinControl::Notification(component, operation);
  // Clears the pointer when the up-down skin is removed, so the destructor does not delete it
  // again.
  if (operation == base::TOperation::opRemove && component == UpDown) UpDown = nullptr;
}

void TSkinTab::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                           ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  // A control without a handle counts as disabled.
  Enabled = Handle && !(GetWindowLongAW(Handle, GWL_STYLE) & WS_DISABLED);
  auto* pages = base::As<ui::TPageControl>(Control);
  // Button-style page controls have no room for a cross.
  CloseButtons = pages && Control->Tag == kCloseButtonsTag && pages->Style() == ui::TTabStyle::tsTabs;
  PrepareTabBitmaps();
  AttachUpDown();
  SkinEnabled = true;
  // Chooses between TCM_GETITEMW and TCM_GETITEMA when DrawControl reads captions.
  UnicodeTabs = Handle && IsWindowUnicode(Handle);
}

void TSkinTab::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm, ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  Enabled = !(GetWindowLongAW(Handle, GWL_STYLE) & WS_DISABLED);
  Focused = GetFocus() == Handle;
  // Raw tab controls never get close crosses.
  CloseButtons = false;
  PrepareTabBitmaps();
  AttachUpDown();
  SkinEnabled = true;
  UnicodeTabs = IsWindowUnicode(Handle) != FALSE;
}

void TSkinTab::SkinChanged() {
  TSkinControl::SkinChanged();
  PrepareTabBitmaps();
}

void TSkinTab::PrepareTabBitmaps() {
  // Both copies are dropped first, so without skin data, a handle or a Tabs element none remain
  // and DrawTab draws nothing.
  TabBitmap.reset();
  PaneBitmap.reset();
  if (!SkinData || !Handle) return;
  TabPosition = TabPositionFromStyle(GetWindowLongAW(Handle, GWL_STYLE));
  const TDataSkinBorder* tabs = SkinData->BorderElement(TElementSlot::Tabs);
  if (!tabs) return;
  const bool bottom = TabPosition == kTabsBottom;
  auto keep = [](TPixelBuffer&) {};
  auto flip = [](TPixelBuffer& p) { FlipBitmap(p); };
  // Bottom tabs use a flipped copy; other sides use the picture as is, because side strips are
  // drawn unturned and rotated afterwards.
  if (tabs->Bitmap) TabBitmap = bottom ? Copy24(tabs->Bitmap.get(), flip) : Copy24(tabs->Bitmap.get(), keep);
  HBITMAP pane = nullptr;
  // Style 0 takes the pane from the Tabs element's second bitmap, style 1 from the TabPane
  // element; any other style has no pane.
  if (tabs->Style == 0) {
    pane = tabs->Bitmap2.get();
  } else if (tabs->Style == 1) {
    if (const TDataSkinObject* e = SkinData->Element(TElementSlot::TabPane)) pane = e->Bitmap.get();
  }
  if (!pane) return;
  // The pane is drawn straight onto the control rather than into the strip, so its copy is turned
  // to match the tab side here.
  switch (TabPosition) {
    case kTabsBottom:
      PaneBitmap = Copy24(pane, flip);
      break;
    case kTabsLeft:
      PaneBitmap = Copy24(pane, [](TPixelBuffer& p) { RotateBitmapLeft(p); });
      break;
    case kTabsRight:
      PaneBitmap = Copy24(pane, [](TPixelBuffer& p) { RotateBitmapRight(p); });
      break;
    default:
      PaneBitmap = Copy24(pane, keep);
      break;
  }
}

bool TSkinTab::AttachUpDown() {
  if (!Handle) return false;
  // Only the first up-down child is used; its skin is created once through the registered family,
  // and FreeNotification lets Notification hear of its removal.
  HWND child = FindWindowExW(Handle, nullptr, UPDOWN_CLASSW, nullptr);
  if (!child) return false;
  if (!UpDown && HasControlFamily("TSkinUpDown")) {
    TFamilySetUp s;
    s.Form = SkinForm;
    s.SkinData = SkinData;
    s.Canvas = FormCanvas;
    s.Window = child;
    UpDown = CreateControlFamily("TSkinUpDown", s);
    if (UpDown) UpDown->FreeNotification(this);
  }
  upDownWindow_ = child;
  // The window is kept for clipping in DrawControl whether or not it is visible; the result tells
  // only visibility.
  return IsWindowVisible(child) != FALSE;
}

void TSkinTab::ClosePage(int index) {
  if (auto* pages = base::As<ui::TPageControl>(Control)) {
    // A page control deletes the page object, ignoring an out-of-range index; a raw control
    // deletes the item by message and is repainted whole.
    if (index >= 0 && index < pages->PageCount()) delete pages->Pages(index);
    return;
  }
  SendMessageW(Handle, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  InvalidateRect(Handle, nullptr, TRUE);
}

bool TSkinTab::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      HandlePaint(m);
      m.Result = 0;
      return false;
    case WM_LBUTTONDOWN:
      if (CloseButtons) {
        const POINT p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        for (std::size_t i = 0; i < CloseRects.size(); ++i) {
          // CloseRects are kept in client coordinates, so the press point is tested as it comes.
          if (!PtInRect(&CloseRects[i], p)) continue;
          const HWND form = SkinForm ? SkinForm->Window() : GetAncestor(Handle, GA_ROOT);
          // A form that wants to keep the page answers non-zero.
          const LRESULT keep =
              SendMessageW(form, WM_SKINTABNOTIFY, reinterpret_cast<WPARAM>(Handle), static_cast<LPARAM>(i));
          // The page closes only on a zero answer; the press is handled either way and never
          // reaches the control.
          if (keep == 0) ClosePage(static_cast<int>(i));
          m.Result = 0;
          return false;
        }
      }
      return TSkinControl::BeforeMessage(m);
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

void TSkinTab::DrawTab(HDC dc, const RECT& rect, int frame) {
  const TDataSkinBorder* tabs = SkinData ? SkinData->BorderElement(TElementSlot::Tabs) : nullptr;
  // Uses the prepared copy (flipped for bottom tabs); frame 1 is a normal tab, 2 the current one.
  if (!tabs || !TabBitmap) return;
  DrawSkinElement(dc, rect, TabBitmap.get(), false, tabs->Tile != 0, tabs->Trans == 1, tabs->Frame,
                  frame, tabs->Margins());
}

COLORREF TSkinTab::TabTextColour(int frame) const {
  const TDataSkinBorder* tabs = SkinData ? SkinData->BorderElement(TElementSlot::Tabs) : nullptr;
  // Frame 1 takes NormalColour, any other MouseOverColour; a negative value means none and falls
  // back to the skin's button text, or the system colour without skin data.
  const std::int32_t v = !tabs ? -1 : frame == 1 ? tabs->NormalColour : tabs->MouseOverColour;
  if (v >= 0) return static_cast<COLORREF>(ResolveWinColor(static_cast<TColor>(v)));
  return SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonText) : GetSysColor(COLOR_BTNTEXT);
}

void TSkinTab::DrawControl(HDC dc, const RECT& rect) {
  try {
    RECT client{};
    GetClientRect(Handle, &client);
    const int width = ui::RectWidth(client), height = ui::RectHeight(client);
    if (width <= 0 || height <= 0) return;
    RECT display = client;
    // TCM_ADJUSTRECT with FALSE turns the client rect into the display area, then widened by 4 on
    // each side for the pane.
    SendMessageW(Handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    InflateRect(&display, 4, 4);
    const int count = static_cast<int>(SendMessageW(Handle, TCM_GETITEMCOUNT, 0, 0));
    const int current = static_cast<int>(SendMessageW(Handle, TCM_GETCURFOCUS, 0, 0));
    const bool turned = TabPosition == kTabsLeft || TabPosition == kTabsRight;
    // Side tabs draw into a strip with the sides swapped: a 300×200 control with left tabs gets a
    // 200×300 strip.
    const int stripW = turned ? height : width, stripH = turned ? width : height;

    WorkBitmap = CreateDib24(stripW, stripH);
    if (!WorkBitmap) return;
    // One close box per tab index, left empty for tabs that are skipped, so a hit's position is
    // the tab's index.
    CloseRects.assign(static_cast<std::size_t>(std::max(count, 0)), RECT{});
    {
      const ui::TMemoryDC work = BitmapDC(WorkBitmap.get(), dc);
      if (!work.Valid()) return;
      const HDC w = work.Handle();
      FillFaceColor(w, RECT{0, 0, stripW, stripH});
      const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle, WM_GETFONT, 0, 0));
      const ui::TSelectedObject selectFont(w, font ? font : GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(w, TRANSPARENT);
      for (int i = 0; i < count; ++i) {
        // Room for 80 characters plus the terminator; longer captions are cut.
        wchar_t textW[81] = {};
        char textA[81] = {};
        std::wstring caption;
        if (UnicodeTabs) {
          TCITEMW item{};
          item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
          item.pszText = textW;
          item.cchTextMax = 80;
          if (SendMessageW(Handle, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
            caption = item.pszText ? item.pszText : L"";
        } else {
          TCITEMA item{};
          item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
          item.pszText = textA;
          item.cchTextMax = 80;
          if (SendMessageA(Handle, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) {
            // n counts the terminating null, so n - 1 characters are kept; a failed conversion
            // leaves the caption empty.
            const int n = MultiByteToWideChar(CP_ACP, 0, item.pszText, -1, textW, 81);
            caption.assign(textW, n > 0 ? static_cast<std::size_t>(n - 1) : 0);
          }
        }
        RECT tab{};
        if (!SendMessageW(Handle, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab)))
          continue;
        tab = TabRectToStrip(tab, TabPosition, width, height);
        // The focused tab, from TCM_GETCURFOCUS, gets frame 2.
        const int frame = i == current ? 2 : 1;
        DrawTab(w, tab, frame);
        if (CloseButtons) {
          const COLORREF cross = TabTextColour(frame);
          const ui::TOwnedPen pen(CreatePen(PS_SOLID, 1, cross));
          const ui::TSelectedObject selectPen(w, pen.get());
          // A 6-pixel cross inset 2 from the tab's top-right corner in strip coordinates; its box
          // is stored back in control coordinates.
          MoveToEx(w, tab.right - 8, tab.top + 2, nullptr);
          LineTo(w, tab.right - 2, tab.top + 8);
          MoveToEx(w, tab.right - 8, tab.top + 8, nullptr);
          LineTo(w, tab.right - 2, tab.top + 2);
          const RECT box{tab.right - 8, tab.top + 2, tab.right - 2, tab.top + 8};
          CloseRects[static_cast<std::size_t>(i)] = StripRectToTab(box, TabPosition, width, height);
        }
        SetTextColor(w, TabTextColour(frame));
        RECT text = tab;
        DrawTextW(w, caption.c_str(), static_cast<int>(caption.size()), &text,
                  TextDrawFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
      }
    }
    // The strip is turned into the control's orientation, giving a width×height bitmap for the
    // BitBlt below.
    if (TabPosition == kTabsLeft) Turn(WorkBitmap, &RotateBitmapLeft);
    if (TabPosition == kTabsRight) Turn(WorkBitmap, &RotateBitmapRight);
    {
      const ui::TMemoryDC work = BitmapDC(WorkBitmap.get(), dc);
      if (!work.Valid()) return;
      const int save = SaveDC(dc);
      // Visible up-down arrows are clipped out so the copy leaves them alone; RestoreDC drops the
      // clip.
      if (upDownWindow_ && IsWindowVisible(upDownWindow_)) {
        RECT arrows{};
        GetWindowRect(upDownWindow_, &arrows);
        MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&arrows), 2);
        ExcludeClipRect(dc, arrows.left, arrows.top, arrows.right, arrows.bottom);
      }
      BitBlt(dc, rect.left, rect.top, width, height, work.Handle(), 0, 0, SRCCOPY);
      RestoreDC(dc, save);
    }
    // The pane goes onto the control DC over the widened display area, untiled and opaque, with
    // fixed margins 4,5,4,4 unless a non-zero style supplies the TabPane element's own.
    if (PaneBitmap && DrawsPane()) {
      const TDataSkinBorder* tabs = SkinData->BorderElement(TElementSlot::Tabs);
      const TDataSkinObject* pane = SkinData->Element(TElementSlot::TabPane);
      TMargins margins{4, 5, 4, 4};
      if (tabs && tabs->Style != 0 && pane) margins = pane->Margins();
      DrawSkinElement(dc, display, PaneBitmap.get(), false, false, false, 1, 1, margins);
    }
  } catch (const std::exception& e) {
    // A tab that cannot be drawn leaves what was drawn so far; the log says why.
    LogControlFailure(L"TSkinTab: " + ui::ExceptionMessage(e));
  }
}

void TSkinTabBtn::DrawTab(HDC dc, const RECT& rect, int frame) {
  const TDataSkinButton* buttons = SkinData ? SkinData->Buttons() : nullptr;
  if (!buttons || !buttons->Bitmap) return;
  // Tab buttons use the Buttons picture instead of the Tabs element, with the same frame numbers.
  DrawSkinElement(dc, rect, buttons->Bitmap.get(), false, buttons->Tile != 0, buttons->Trans == 1,
                  buttons->Frame, frame, buttons->Margins());
}

COLORREF TSkinTabBtn::TabTextColour(int frame) const {
  const TDataSkinButton* buttons = SkinData ? SkinData->Buttons() : nullptr;
  // Frames other than 1 take PressedColour; the fallbacks are the same as for tabs.
  const std::int32_t v = !buttons ? -1 : frame == 1 ? buttons->NormalColour : buttons->PressedColour;
  if (v >= 0) return static_cast<COLORREF>(ResolveWinColor(static_cast<TColor>(v)));
  return SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonText) : GetSysColor(COLOR_BTNTEXT);
}

}  // namespace skin
