/*
 * Skins one control family: on init and on each skin change it renders the skin's tab border into
 * the control's two published tab bitmaps, and while drawing it finds the control's up-down child
 * window and wraps it in a TSkinUpDown. The wrapper is owned here and deleted in the destructor;
 * FreeNotification together with Notification clears the pointer if the wrapper is removed first,
 * so the destructor does not delete it again.
 */
#include "skin/engine/controls/adv_page_skin.h"

#include <commctrl.h>

#include "base/properties/properties.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/up_down_skin.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/gdi_handles.h"
#include "ui/control.h"
#include "ui/graphics/bitmap.h"

namespace skin {

namespace {

// Both bitmaps get this fixed size whatever the control's own tab size.
constexpr int kTabPictureWidth = 100, kTabPictureHeight = 21;

struct TTabPicture {
  const char* Property;
  int Frame;
};
// Frame 1 of the tab border strip for normal tabs, frame 2 for the active one.
constexpr TTabPicture kTabPictures[] = {{"TabBackGround", 1}, {"TabBackGroundActive", 2}};

ui::TBitmap* PublishedBitmap(const base::TComponent* control, const char* name) {
  // The property is looked up by name; dynamic_cast gives null when the object found is not a
  // bitmap.
  return dynamic_cast<ui::TBitmap*>(base::GetObjectProp(control, name).Object);
}

}  // namespace

TSkinAdvPage::~TSkinAdvPage() { delete UpDown; }

void TSkinAdvPage::Notification(base::TComponent* component, base::TOperation operation) {
  TSkinControl::Notification(component, operation);
  if (operation == base::TOperation::opRemove && component == UpDown) UpDown = nullptr;
}

void TSkinAdvPage::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                               ui::TCanvas* formCanvas) {
  // Repeated calls do nothing once the first has run.
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  ApplyTabBackgrounds();
  Initialized = true;
  State = kControlRunning;
}

void TSkinAdvPage::ApplyTabBackgrounds() {
  // Only the kind registered as kAdvPageTakesBitmaps receives pictures.
  if (AdvKind != kAdvPageTakesBitmaps || !Control || !SkinData) return;
  const TDataSkinBorder* tabs = SkinData->BorderElement(TElementSlot::Tabs);
  if (!tabs || !tabs->Bitmap) return;
  const RECT area{0, 0, kTabPictureWidth, kTabPictureHeight};
  for (const TTabPicture& p : kTabPictures) {
    ui::TBitmap* target = PublishedBitmap(Control, p.Property);
    if (!target) continue;
    const TOwnedBitmap frame =
        BuildElementBitmap(area, tabs->Bitmap.get(), tabs->Margins(), false, tabs->Tile != 0, tabs->Frame, p.Frame);
    // A frame that fails to render leaves that bitmap as it was.
    if (!frame) continue;
    // Sized before copying so the canvas covers the whole 100 x 21 area.
    target->SetSize(kTabPictureWidth, kTabPictureHeight);
    const ui::TMemoryDC from = BitmapDC(frame.get());
    if (from.Valid())
      BitBlt(target->Canvas().Handle(), 0, 0, kTabPictureWidth, kTabPictureHeight, from.Handle(), 0, 0, SRCCOPY);
  }
  Control->Invalidate();
}

void TSkinAdvPage::RestoreControl() {
  if (!Control) return;
  for (const TTabPicture& p : kTabPictures)
    if (ui::TBitmap* target = PublishedBitmap(Control, p.Property)) target->Clear();
  Control->Invalidate();
}

void TSkinAdvPage::SkinChanged() { ApplyTabBackgrounds(); }

bool TSkinAdvPage::AttachUpDown() {
  if (!Handle) return false;
  HWND child = FindWindowExW(Handle, nullptr, UPDOWN_CLASSW, nullptr);
  if (!child) return false;
  if (!UpDown) {
    auto* arrows = new TSkinUpDown(nullptr);
    // If setting up the wrapper throws it is deleted and the exception passed on; UpDown stays
    // null so the next draw tries again.
    try {
      arrows->InitHwnd(child, SkinData, SkinForm, FormCanvas);
    } catch (...) {
      delete arrows;
      throw;
    }
    UpDown = arrows;
    UpDown->FreeNotification(this);
  }
  // Visibility is reported even when the wrapper already existed.
  return IsWindowVisible(child) != FALSE;
}

// Nothing is painted here; drawing only makes sure the up-down arrows are wrapped.
void TSkinAdvPage::DrawControl(HDC, const RECT&) { AttachUpDown(); }

void RegisterAdvPageFamily() {
  RegisterControlFamily("TSkinAdvPage", StandardCreator<TSkinAdvPage>([](TSkinAdvPage& made, const TFamilySetUp& s) {
                          // The set-up's kind decides whether ApplyTabBackgrounds does anything
                          // for this control.
                          made.AdvKind = s.Kind;
                        }));
}

}  // namespace skin
