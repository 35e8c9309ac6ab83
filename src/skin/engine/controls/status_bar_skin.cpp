/*
 * Paints a status bar from the skin in place of its own painting: BeforeMessage sends WM_PAINT to
 * HandlePaint and claims WM_ERASEBKGND, and DrawControl builds the picture. DrawControl gathers
 * one TPanelLook per part, taken from the framework bar's panels where they exist and otherwise
 * from the common control's text and border flags. A simple-mode bar, or one without parts, gets a
 * single whole-width panel. Face, edges, text and size grip are drawn into a 24-bit off-screen
 * bitmap, which is copied to the DC. Child controls and the OnDrawPanel handler then paint over
 * it.
 */
#include "skin/engine/controls/status_bar_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/engine/controls/control_families.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

struct TPanelLook {
  RECT Rect{};
  int Edge = kEdgeLowered;
  std::wstring Text;
  UINT Align = DT_LEFT;
};

// Right-to-left layout swaps left and right, and centre stays centre; any alignment other than
// centre or right-justify counts as left.
UINT AlignFlag(ui::TAlignment a, bool rightToLeft) {
  switch (a) {
    case ui::TAlignment::taCenter:
      return DT_CENTER;
    case ui::TAlignment::taRightJustify:
      return rightToLeft ? DT_LEFT : DT_RIGHT;
    default:
      return rightToLeft ? DT_RIGHT : DT_LEFT;
  }
}

// Top and left go in one pen, right and bottom in the other. The last LineTo ends at left - 1
// because LineTo leaves out its end point, so the bottom-left pixel is drawn.
void Edge3D(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  const ui::TOwnedPen light(CreatePen(PS_SOLID, 1, topLeft));
  const ui::TOwnedPen dark(CreatePen(PS_SOLID, 1, bottomRight));
  ui::TSelectedObject select(dc, light.get());
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  // The light pen comes off the DC before the dark one goes in.
  select.Restore();
  const ui::TSelectedObject selectDark(dc, dark.get());
  MoveToEx(dc, r.right - 1, r.top, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left - 1, r.bottom - 1);
}

}  // namespace

bool TSkinStatusBar::BeforeMessage(ui::TMessage& m) {
  // The control's own paint never runs. Erasing is reported as done, so the background is not
  // cleared before the skin's picture covers it.
  if (m.Msg == WM_PAINT) {
    HandlePaint(m);
    m.Result = 0;
    return false;
  }
  if (m.Msg == WM_ERASEBKGND) {
    m.Result = 1;
    return false;
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinStatusBar::DrawControl(HDC dc, const RECT& rect) {
  const int width = ui::RectWidth(rect), height = ui::RectHeight(rect);
  if (width <= 0 || height <= 0 || !Handle) return;
  TOwnedBitmap work = CreateDib24(width, height);
  if (!work) return;
  auto* bar = base::As<ui::TCustomStatusBar>(Control);
  const bool rightToLeft = (GetWindowLongAW(Handle, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  const bool simple = SendMessageW(Handle, SB_ISSIMPLE, 0, 0) != FALSE;
  const int parts = static_cast<int>(SendMessageW(Handle, SB_GETPARTS, 0, 0));
  std::vector<TPanelLook> panels;
  // Per-part panels are used only outside simple mode, when the control reports parts, and when a
  // framework bar, if there is one, has panels.
  if (!simple && parts > 0 && (!bar || bar->PanelCount() > 0)) {
    for (int i = 0; i < parts; ++i) {
      TPanelLook p;
      SendMessageW(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&p.Rect));
      // Each part is widened by 2 pixels on the right, and the last one reaches the full width.
      // For example, a part {0,0,100,h} becomes {0,0,102,h}.
      p.Rect.right += 2;
      if (i == parts - 1) p.Rect.right = width;
      if (bar && i < bar->PanelCount()) {
        const ui::TStatusPanel& panel = bar->Panel(i);
        p.Edge = panel.Bevel == ui::TStatusPanelBevel::pbRaised  ? kEdgeRaised
                 : panel.Bevel == ui::TStatusPanelBevel::pbNone ? kEdgeNone
                                                                 : kEdgeLowered;
        p.Text = panel.Style == ui::TStatusPanelStyle::psText ? panel.Text : L"";
        if (panel.Style != ui::TStatusPanelStyle::psText) p.Text.clear();
        p.Align = AlignFlag(panel.Alignment, rightToLeft);
      } else {
        // The low word of the result is the text length and the high word the drawing type. The
        // buffer holds one more character for the terminator and is then cut back to the length.
        const LRESULT info = SendMessageW(Handle, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i), 0);
        std::wstring text(LOWORD(info) + 1, L'\0');
        SendMessageW(Handle, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(LOWORD(info));
        p.Text = text;
        const UINT kind = HIWORD(info);
        p.Edge = (kind & SBT_POPOUT) ? kEdgeRaised : (kind & SBT_NOBORDERS) ? kEdgeNone : kEdgeLowered;
      }
      if (p.Text.empty()) p.Text = L" ";
      panels.push_back(std::move(p));
    }
  } else {
    TPanelLook p;
    p.Rect = RECT{0, 0, width, height};
    p.Text = bar ? bar->SimpleText() : GetWindowTextAsString(Handle);
    if (p.Text.empty()) p.Text = L" ";
    p.Align = rightToLeft ? DT_RIGHT : DT_LEFT;
    panels.push_back(std::move(p));
  }
  {
    // When the memory DC is not valid, nothing is drawn and the target DC is left as it was.
    const ui::TMemoryDC w = BitmapDC(work.get(), dc);
    if (!w.Valid()) return;
    const HDC wdc = w.Handle();
    FillFaceColor(wdc, RECT{0, 0, width, height});
    const TDataSkinObject* edges = SkinData ? SkinData->Element(TElementSlot::StatusBarEdges) : nullptr;
    // The text colour is the edge element's NormalColour when that is non-negative, else the
    // skin's ButtonText, else the system button-text colour.
    COLORREF textColour = SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonText) : GetSysColor(COLOR_BTNTEXT);
    if (edges && edges->NormalColour >= 0)
      textColour = static_cast<COLORREF>(ResolveWinColor(static_cast<TColor>(edges->NormalColour)));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle, WM_GETFONT, 0, 0));
    if (!font && Control) font = Control->Font().Handle();
    const ui::TSelectedObject selectFont(wdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(wdc, TRANSPARENT);
    SetTextColor(wdc, textColour);
    for (const TPanelLook& p : panels) {
      if (edges && edges->Bitmap) {
        // The frame count is at least 1, so an element with Frame 0 still draws as one frame.
        DrawSkinElement(wdc, p.Rect, edges->Bitmap.get(), false, edges->Tile != 0, edges->Trans == 1,
                        std::max(edges->Frame, 1), p.Edge, edges->Margins());
      } else if (p.Edge == kEdgeLowered) {
        Edge3D(wdc, p.Rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      } else if (p.Edge == kEdgeRaised) {
        Edge3D(wdc, p.Rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
      }
      RECT text = p.Rect;
      InflateRect(&text, -2, 0);
      DrawTextW(wdc, p.Text.c_str(), static_cast<int>(p.Text.size()), &text,
                TextDrawFlags(p.Align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS));
    }
    const TDataSkinObject* extra = SkinData ? SkinData->Element(TElementSlot::ExtraImages) : nullptr;
    // The grip is drawn only with the SBARS_SIZEGRIP style and an extra image. It takes frame 5,
    // one frame wide, at the bottom-right; for example, an 80-pixel strip of 8 frames gives a
    // 10-pixel grip.
    if ((GetWindowLongAW(Handle, GWL_STYLE) & SBARS_SIZEGRIP) && extra && extra->Bitmap) {
      BITMAP bm{};
      GetObjectW(extra->Bitmap.get(), sizeof bm, &bm);
      const int fw = bm.bmWidth / std::max(extra->Frame, 1);
      DrawFrameKeyed(wdc, RECT{width - fw, height - bm.bmHeight, width, height}, std::max(extra->Frame, 1), 5,
                     extra->Bitmap.get());
    }
    BitBlt(dc, rect.left, rect.top, width, height, wdc, 0, 0, SRCCOPY);
  }
  // Child controls are painted after the copy, so they lie over the skin.
  if (auto* windowed = base::As<ui::TWinControl>(Control)) windowed->PaintControls(dc);
  if (bar && bar->OnDrawPanel) {
    ui::TCanvas canvas(dc);
    // OnDrawPanel runs for each part that has a framework panel, on the target DC, with the part's
    // rectangle shrunk by 2 pixels on every side.
    for (int i = 0; i < bar->PanelCount() && i < parts; ++i) {
      RECT r{};
      SendMessageW(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      InflateRect(&r, -2, -2);
      bar->OnDrawPanel(bar, i, canvas, r);
    }
  }
}

void RegisterStatusBarFamily() { RegisterControlFamily("TSkinStatusBar", StandardCreator<TSkinStatusBar>()); }

}  // namespace skin
