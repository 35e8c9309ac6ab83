/*
 * Skins a tab set by hooking its own window. InitControl binds the skin to the tab set that owns
 * it and builds the flipped Tabs picture. When the set's first child is a scroller, InitControl
 * also gives it a horizontal up-down skin, which the destructor deletes unless a remove
 * notification has already cleared the pointer. DrawControl lays every tab that fits into an
 * off-screen 24-bit bitmap and copies it to the window with one BitBlt. SkinChanged rebuilds the
 * picture and invalidates the window.
 */
#include "skin/engine/controls/tab_set_skin.h"

#include <optional>
#include <string>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/up_down_skin.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "skin/image/img_util.h"
#include "ui/controls/tab_set.h"
#include "ui/exception.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

// Room the scroller's arrows take off the end of the row.
constexpr int kScrollerReserve = 12;

}  // namespace

// Frame 1 reads NormalColour and any other frame reads MouseOverColour. A negative value, or a
// missing Tabs element, falls back to the skin's ButtonText, or to the system button-text colour
// when there is no skin data at all. For example, frame 2 with MouseOverColour -1 gives
// ButtonText.
COLORREF TabCaptionColour(const TSkinData* data, int frame) {
  const TDataSkinBorder* tabs = data ? data->BorderElement(TElementSlot::Tabs) : nullptr;
  const std::int32_t v = !tabs ? -1 : frame == 1 ? tabs->NormalColour : tabs->MouseOverColour;
  if (v >= 0) return static_cast<COLORREF>(ResolveWinColor(static_cast<TColor>(v)));
  return data ? static_cast<COLORREF>(data->Colours().ButtonText) : GetSysColor(COLOR_BTNTEXT);
}

TSkinTab31::~TSkinTab31() {
  // The arrows' skin has no owner: it goes with this one.
  delete UpDown;
}

void TSkinTab31::Notification(base::TComponent* component, base::TOperation operation) {
  TSkinControl::Notification(component, operation);
  // Clearing the pointer once the arrows' skin is removed elsewhere keeps the destructor from
  // deleting it a second time.
  if (operation == base::TOperation::opRemove && component == UpDown) UpDown = nullptr;
}

void TSkinTab31::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                             ui::TCanvas* formCanvas) {
  // Later calls return at once, so the owner check, the picture and the arrows' skin are set up
  // only once.
  if (Initialized) return;
  auto* set = base::As<ui::TWinControl>(Owner());
  // The owner must be a windowed control; otherwise this throws before any field is set.
  if (!set) throw ui::Exception(L"A tab set skin needs the tab set as its owner.");
  Control = set;
  ChangeColor = changeColor;
  TSkinControl::InitHwnd(set->Handle(), skinData, skinForm, formCanvas);
  PrepareTabBitmap();
  if (set->ControlCount() > 0) {
    // Only the first child is checked. When it is not a scroller, no arrows' skin is made and
    // Scroller stays null, which also removes the scroller reserve in DrawControl.
    if (auto* scroller = base::As<ui::TTabSetScroller>(set->Controls(0))) {
      Scroller = scroller;
      auto* arrows = new TSkinUpDown(nullptr);
      arrows->Horizontal = true;
      // If InitHwnd throws, the new object is deleted before rethrowing, and UpDown is assigned
      // only after it succeeds, so no half-built arrows are kept.
      try {
        arrows->InitHwnd(scroller->Handle(), SkinData, SkinForm, FormCanvas);
      } catch (...) {
        delete arrows;
        throw;
      }
      UpDown = arrows;
      // This lets Notification clear UpDown if the arrows' skin is destroyed first.
      UpDown->FreeNotification(this);
    }
  }
}

void TSkinTab31::SkinChanged() {
  TSkinControl::SkinChanged();
  PrepareTabBitmap();
  if (Handle) InvalidateRect(Handle, nullptr, FALSE);
}

void TSkinTab31::PrepareTabBitmap() {
  // Resetting first means a skin without a Tabs picture leaves TabBitmap empty, and DrawControl
  // then draws nothing.
  TabBitmap.reset();
  const TDataSkinBorder* tabs = SkinData ? SkinData->BorderElement(TElementSlot::Tabs) : nullptr;
  if (!tabs || !tabs->Bitmap) return;
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(tabs->Bitmap.get());
  if (!pixels || pixels->Width() == 0) return;
  FlipBitmap(*pixels);
  TabBitmap = BitmapFromPixels(*pixels);
}

bool TSkinTab31::BeforeMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      // The tab set still runs its own paint afterwards (it validates and
      // paints its children); the skin's picture is laid again after it.
      HandlePaint(m);
      return true;
    case WM_ERASEBKGND:
      // Reporting the erase as done leaves the background for DrawControl to fill.
      m.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(m);
  }
}

void TSkinTab31::DrawControl(HDC dc, const RECT& rect) {
  auto* set = base::As<ui::TTabSet>(Control);
  const TDataSkinBorder* tabs = SkinData ? SkinData->BorderElement(TElementSlot::Tabs) : nullptr;
  if (!set || !tabs || !TabBitmap) return;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  // Enabled is refreshed on every paint and decides how the captions are drawn.
  Enabled = IsWindowEnabled(Handle) != FALSE;
  TOwnedBitmap work = CreateDib24(width, height);
  if (!work) return;
  {
    const ui::TMemoryDC wdc = BitmapDC(work.get(), dc);
    if (!wdc.Valid()) return;
    FillFaceColor(wdc.Handle(), RECT{0, 0, width, height});
    ui::TCanvas canvas(wdc.Handle());
    canvas.Font.Assign(set->Font());
    // The reserve is taken only when the skinned scroller exists, its window is allocated and it
    // is visible.
    const bool scrolling = Scroller && set->Scroller() && set->Scroller()->HandleAllocated() &&
                           IsWindowVisible(set->Scroller()->Handle());
    // For example, width 200, EndMargin 4 and a visible scroller give a limit of 200 - 4 - 12 =
    // 184.
    const int limit = width - set->EndMargin() - (scrolling ? kScrollerReserve : 0);
    int x = set->StartMargin();
    for (int i = set->FirstIndex(); i < set->TabCount(); ++i) {
      const std::wstring& caption = set->Tabs()[static_cast<std::size_t>(i)];
      // A tab is its caption's width plus 9 pixels; a 40-pixel caption gives a 49-pixel tab.
      const int w = canvas.TextWidth(caption) + 9;
      // Once a tab no longer fits, it and the tabs after it are left out.
      if (x + w > limit) break;
      const RECT tab{x, 0, x + w, height};
      const int frame = i == set->TabIndex() ? 2 : 1;
      // The picture is drawn transparent only when Trans is exactly 1.
      DrawSkinElement(wdc.Handle(), tab, TabBitmap.get(), false, tabs->Tile != 0, tabs->Trans == 1, tabs->Frame,
                      frame, tabs->Margins());
      canvas.Font.SetColor(static_cast<ui::TColor>(TabCaptionColour(SkinData, frame)));
      DrawCaptionCentered(canvas, tab, DT_CENTER, Enabled, caption);
      x += w;
    }
    // The canvas is detached from the memory DC before wdc goes out of scope at the end of the
    // block.
    canvas.SetHandle(nullptr);
    BitBlt(dc, rect.left, rect.top, width, height, wdc.Handle(), 0, 0, SRCCOPY);
  }
}

void RegisterTabSetFamily() { RegisterControlFamily("TSkinTab31", StandardCreator<TSkinTab31>()); }

}  // namespace skin
