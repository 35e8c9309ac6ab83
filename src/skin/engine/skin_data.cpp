/*
 * One loaded skin: border, title and button elements, per-slot elements, caption buttons, colours
 * and a few GDI objects. A skin arrives from a file through SetSkinFile or from bytes through
 * ReadSkinStream. Both parse with ReadSkinModel, and ApplySkin replaces every element at once.
 * Loaded runs a one-time start that registers with the skin manager, trims the control flags and,
 * for a main form, installs the hook. SetActive afterwards posts start or stop actions to the
 * manager according to the form type.
 */
#include "skin/engine/skin_data.h"

#include <fstream>
#include <system_error>

#include "skin/engine/elements/skin3rd.h"
#include "skin/engine/skin_manager_link.h"
#include "skin/engine/skin_reader_boxes.h"
#include "skin/engine/skin_utils.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/win_color.h"
#include "ui/application.h"
#include "ui/forms.h"

namespace skin {

namespace {

// A missing file, a non-regular file, a size above cap, any filesystem error or a short read all
// give nullopt. The error_code overloads keep the filesystem calls from throwing.
std::optional<std::vector<std::uint8_t>> ReadCappedFile(const std::filesystem::path& file,
                                                        std::uintmax_t cap) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > cap) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

// Checks at run time whether user32 exports GetScrollBarInfo.
bool HasGetScrollBarInfo() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 && GetProcAddress(user32, "GetScrollBarInfo") != nullptr;
}

}  // namespace

// The bitmap is loaded from the program's own module as a DIB section and freed when the function
// returns. A missing resource or a failed conversion gives an empty buffer.
TPixelBuffer ProgramBitmapResource(const wchar_t* name) {
  HANDLE image =
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!image) return {};
  TOwnedBitmap bitmap(static_cast<HBITMAP>(image));
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(bitmap.get());
  return pixels ? std::move(*pixels) : TPixelBuffer();
}

// Each default row is widened byte by byte into UTF-16, which keeps ASCII text unchanged.
TSkinData::TSkinData(base::TComponent* owner) : base::TComponent(owner) {
  for (const std::string& row : DefaultSkin3rd())
    skin3rd_.Add(std::u16string(row.begin(), row.end()));
  left_ = std::make_unique<TDataSkinBorder>("Left");
  right_ = std::make_unique<TDataSkinBorder>("Right");
  top_ = std::make_unique<TDataSkinBorder>("Top");
  bottom_ = std::make_unique<TDataSkinBorder>("Bottom");
  title_ = std::make_unique<TDataSkinTitle>("Title");
  buttons_ = std::make_unique<TDataSkinButton>("Buttons");
  // Loads an image list of glyphs 16 pixels wide, with white as the mask colour.
  menuGlyphs_.reset(ImageList_LoadImageW(GetModuleHandleW(nullptr), L"LUMAFOLDMENU", 16, 0,
                                         RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION));
  maxWidth_ = GetSystemMetrics(SM_CXMAXIMIZED);
  maxHeight_ = GetSystemMetrics(SM_CYMAXIMIZED);
}

// Unregisters from the manager, if one exists.
TSkinData::~TSkinData() {
  if (ISkinManager* manager = SkinManager()) manager->RemoveSkinData(this);
}

// Returns null for any slot whose kind is not a border, so the static cast is only applied to
// border slots.
TDataSkinBorder* TSkinData::BorderElement(TElementSlot slot) const {
  if (ElementSlots()[static_cast<std::size_t>(slot)].kind != TElementKind::Border) return nullptr;
  return static_cast<TDataSkinBorder*>(Element(slot));
}

TDataSkinBoxLabel* TSkinData::GroupBox() const {
  return static_cast<TDataSkinBoxLabel*>(Element(TElementSlot::GroupBox));
}

// Setting the same value does nothing. While loading, only the flag is stored and Loaded acts on
// it later. A main form posts action 1 on activation, and only when a skin is present;
// deactivation posts action 2. Dialog and DLL forms only store the flag.
void TSkinData::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (IsLoading()) return;
  ISkinManager* manager = SkinManager();
  if (!manager) return;
  switch (SkinFormtype) {
    case TSkinFormType::sfMainform:
      if (value) {
        if (skinMissing_) return;
        manager->SetCurrentSkinData(this);
        manager->PostAction(1, 250);
        manager->SetStartCounter(1);
      } else {
        manager->SetCurrentSkinData(this);
        manager->PostAction(2, 250);
      }
      break;
    case TSkinFormType::sfOnlyThisForm:
      manager->SetCurrentSkinData(this);
      if (!value)
        manager->PostAction(2, 250);
      else if (!skinMissing_)
        manager->PostAction(1, 250);
      break;
    case TSkinFormType::sfDialog:
    case TSkinFormType::sfDLL:
      break;
  }
}

// The file name is kept even when reading fails. Bytes are stored and applied only if the file is
// within kMaxSkinFileSize and parses as a skin.
bool TSkinData::SetSkinFile(const std::wstring& value) {
  skinFile_ = value;
  const std::optional<std::vector<std::uint8_t>> bytes =
      ReadCappedFile(std::filesystem::path(value), kMaxSkinFileSize);
  if (!bytes) return false;
  std::optional<TSkinModel> model = ReadSkinModel(*bytes);
  if (!model) return false;
  skinStream_ = *bytes;
  ApplySkin(*model);
  if (SkinFormtype == TSkinFormType::sfMainform) RefreshSkin();
  return true;
}

// Empty input clears the stored bytes but leaves the current elements as they are.
void TSkinData::ReadSkinStream(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    skinStream_.clear();
    return;
  }
  skinStream_.assign(bytes.begin(), bytes.end());
  LoadSkin();
}

// The loader gets the system colours, the vertical scroll-bar width and the program's two track
// pictures.
std::optional<TSkinModel> TSkinData::ReadSkinModel(std::span<const std::uint8_t> bytes) const {
  TSkinLoadEnvironment env;
  env.systemColour = WinSystemColor;
  env.verticalScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  env.trackPicture = ProgramBitmapResource(L"TRACK");
  env.trackVertPicture = ProgramBitmapResource(L"TRACKVERT");
  return LoadSkinModel(bytes, env, ReaderMessageBoxHandler());
}

bool TSkinData::LoadSkin() {
  std::optional<TSkinModel> model = ReadSkinModel(skinStream_);
  if (!model) return false;
  ApplySkin(*model);
  return true;
}

// Slots the new model lacks are reset to null, so no element of the previous skin survives.
void TSkinData::ApplySkin(const TSkinModel& model) {
  skinName_ = model.SkinName;
  left_->Assign(model.Left);
  right_->Assign(model.Right);
  top_->Assign(model.Top);
  bottom_->Assign(model.Bottom);
  title_->Assign(model.Title);
  buttons_->Assign(model.Buttons);
  for (const TSlotInfo& info : ElementSlots()) {
    const std::optional<TElementData>& data = model.Slot(info.slot);
    std::unique_ptr<TDataSkinObject>& slot = slots_[static_cast<std::size_t>(info.slot)];
    if (data)
      slot = MakeSkinElement(info.kind, *data);
    else
      slot.reset();
  }
  captionButtons_.clear();
  for (const TElementData& b : model.CaptionButtons) {
    auto button = std::make_unique<TDataSkinSysButton>(b.Name);
    button->Assign(b);
    captionButtons_.push_back(std::move(button));
  }
  colours_ = model.Colours;
  colourSections_ = model.ColourSections;
  customColours_ = model.CustomColours;
  titleSampleColour_ = model.TitleSampleColour;
  // The brush is rebuilt from the new ButtonFace colour.
  buttonFaceBrush_.reset(CreateSolidBrush(ResolveWinColor(colours_.ButtonFace)));
  skinMissing_ = false;
}

// Nothing happens during loading. Without a manager, Loaded runs first to create one. Action 3 is
// posted only when the start counter is exactly 1.
void TSkinData::RefreshSkin() {
  if (IsLoading()) return;
  if (!SkinManager()) Loaded();
  ISkinManager* manager = SkinManager();
  if (!manager) return;
  manager->SetCurrentSkinData(this);
  manager->UpdateSkinObjects();
  if (manager->StartCounter() == 1) manager->PostAction(3, 250);
}

void TSkinData::AddNestedForm(ui::TCustomForm* hostForm, ui::TCustomForm* childForm) {
  if (!childForm || !hostForm) return;
  if (ISkinManager* manager = SkinManager()) manager->AddNestedForm(hostForm, childForm);
}

// An OnFormSkin handler replaces the built-in rules entirely. Without one, month calendars are
// never skinned, and with xcFastReport set, classes whose names begin with "Tfr" are skipped.
void TSkinData::DoFormSkin(HWND window, const std::wstring& className, bool& doSkin) {
  currentWindow_ = window;
  if (OnFormSkin) {
    OnFormSkin(this, className, doSkin);
    return;
  }
  if (className == L"SysMonthCal32") {
    doSkin = false;
    return;
  }
  if ((SkinControls & Bit(TSkinControlType::xcFastReport)) && className.rfind(L"Tfr", 0) == 0)
    doSkin = false;
}

void TSkinData::DoSkinChanged() {
  if (OnSkinChanged) OnSkinChanged(this);
}

void TSkinData::Loaded() {
  base::TComponent::Loaded();
  // The form may end its loading more than once; the start happens once.
  if (started_) return;
  started_ = true;
  // Scroll-bar skinning is dropped where GetScrollBarInfo does not exist.
  if (!HasGetScrollBarInfo()) SkinControls &= ~Bit(TSkinControlType::xcScrollbar);
  ISkinManager* manager = EnsureSkinManager();
  if (manager) manager->AddSkinData(this);
  if (TOwnedFont font = MakeCaptionFont()) captionFont_ = std::move(font);

  // Any form type other than a main form only turns skinning on, counts itself and adds its form
  // when active; it installs no hook.
  if (SkinFormtype != TSkinFormType::sfMainform) {
    if (manager) {
      manager->SetSkinningOn(true);
      manager->SetStartCounter(manager->StartCounter() + 1);
      if (auto* form = base::As<ui::TCustomForm>(Owner()); form && active_)
        manager->AddForm(form->Handle());
    }
    return;
  }
  if (manager) manager->InstallHook();
  if (active_) {
    // A form that is active but has no skin is switched back to inactive.
    if (skinMissing_)
      active_ = false;
    else if (manager)
      manager->PostAction(1, 250);
  }
  // Main-menu and menu-item skinning exclude each other: with xcMainMenu, xcMenuItem is cleared;
  // without it, xcSystemMenu is cleared.
  if (SkinControls & Bit(TSkinControlType::xcMainMenu))
    SkinControls &= ~Bit(TSkinControlType::xcMenuItem);
  else
    SkinControls &= ~Bit(TSkinControlType::xcSystemMenu);
  MakeIconBitmap();
}

// The previous icon bitmap is kept when a new one cannot be built.
void TSkinData::MakeIconBitmap() {
  TOwnedBitmap bitmap = SmallIconBitmap(ui::Application ? ui::Application->Handle() : nullptr);
  if (bitmap) iconBitmap_ = std::move(bitmap);
}

// Collects the raw handles of the six fixed elements, the filled slots and the caption buttons,
// then the icon and work bitmaps, the brush and the font.
std::vector<HGDIOBJ> TSkinData::OwnedGdiObjects() const {
  std::vector<HBITMAP> bitmaps;
  for (const TDataSkinObject* e : {static_cast<const TDataSkinObject*>(left_.get()),
                                   static_cast<const TDataSkinObject*>(right_.get()),
                                   static_cast<const TDataSkinObject*>(top_.get()),
                                   static_cast<const TDataSkinObject*>(bottom_.get()),
                                   static_cast<const TDataSkinObject*>(title_.get()),
                                   static_cast<const TDataSkinObject*>(buttons_.get())})
    e->CollectBitmaps(bitmaps);
  for (const auto& e : slots_)
    if (e) e->CollectBitmaps(bitmaps);
  for (const auto& b : captionButtons_) b->CollectBitmaps(bitmaps);
  if (iconBitmap_) bitmaps.push_back(iconBitmap_.get());
  if (workBitmap_) bitmaps.push_back(workBitmap_.get());
  std::vector<HGDIOBJ> out(bitmaps.begin(), bitmaps.end());
  if (buttonFaceBrush_) out.push_back(buttonFaceBrush_.get());
  if (captionFont_) out.push_back(captionFont_.get());
  return out;
}

// The SkinControls setter masks with kAllSkinControls, and the Options setter keeps the low nine
// bits (0x1FF), one per option name. The setters for SkinStore and Version ignore their value.
void TSkinData::DefineProperties(base::TPropertyList& list) const {
  const std::vector<std::wstring> controlNames = {
      L"xcMainMenu", L"xcPopupMenu", L"xcMenuItem", L"xcToolbar", L"xcControlbar", L"xcCombo",
      L"xcCheckBox", L"xcRadioButton", L"xcProgress", L"xcScrollbar", L"xcEdit", L"xcButton",
      L"xcBitBtn", L"xcSpeedButton", L"xcSpin", L"xcPanel", L"xcGroupBox", L"xcStatusBar",
      L"xcTab", L"xcTrackBar", L"xcSystemMenu", L"xcFastReport"};
  const std::vector<std::wstring> optionNames = {
      L"xoMDIScrollbar", L"xoMenuMerge", L"xoTransparent", L"xoPreview", L"xoParentBackGround",
      L"xoNoFocusRect", L"xoToolbarBK", L"xoMDIChildBorder", L"xoMenuBG"};
  using C = TSkinData;
  list.Boolean<C>("Active", [](const C& c) { return c.Active(); },
                  [](C& c, bool v) { c.SetActive(v); })
      .Integer<C>("DisableTag", [](const C& c) { return c.DisableTag; },
                  [](C& c, std::int64_t v) { c.DisableTag = static_cast<int>(v); })
      .Set<C>("SkinControls", controlNames, [](const C& c) { return c.SkinControls; },
              [](C& c, std::int64_t v) { c.SkinControls = static_cast<TSkinControlSet>(v) & kAllSkinControls; })
      .Set<C>("Options", optionNames, [](const C& c) { return c.Options; },
              [](C& c, std::int64_t v) { c.Options = static_cast<TSkinOptionSet>(v) & 0x1FF; })
      .String<C>("SkinFile", [](const C& c) { return c.SkinFile(); },
                 [](C& c, const std::wstring& v) { c.SetSkinFile(v); })
      .String<C>("SkinStore", [](const C& c) { return c.SkinStore(); },
                 [](C&, const std::wstring&) {})
      .Enumeration<C, TSkinFormType>(
          "SkinFormtype", {L"sfMainform", L"sfOnlyThisForm", L"sfDialog", L"sfDLL"},
          [](const C& c) { return c.SkinFormtype; }, [](C& c, TSkinFormType v) { c.SkinFormtype = v; })
      .String<C>("Version", [](const C&) { return std::wstring(kVersion); },
                 [](C&, const std::wstring&) {})
      .Boolean<C>("MenuUpdate", [](const C& c) { return c.MenuUpdate; },
                  [](C& c, bool v) { c.MenuUpdate = v; })
      .Boolean<C>("MenuMerge", [](const C& c) { return c.MenuMerge; },
                  [](C& c, bool v) { c.MenuMerge = v; });
}

}  // namespace skin
