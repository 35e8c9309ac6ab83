// TSkinData: the component a form carries to have windows painted from a
// skin file. It owns the loaded skin (the file's bytes, the elements, the
// colours), the class-name mapping rows and the switches saying what is
// skinned, and hands itself to the skin manager, which hooks the windows.
//
// A new skin is read completely before anything is replaced: a skin file
// that is missing, too large or does not read leaves the skin in use (and
// every flag) as it was and reports false.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/component/component.h"
#include "base/properties/properties.h"
#include "base/text/string_list.h"
#include "skin/engine/elements/skin_ini_loader.h"
#include "skin/engine/skin_elements.h"
#include "skin/engine/skin_utils.h"

namespace ui {
class TControl;
class TCustomForm;
}  // namespace ui

namespace skin {

enum class TSkinControlType : int {
  xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo, xcCheckBox,
  xcRadioButton, xcProgress, xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, xcSpin,
  xcPanel, xcGroupBox, xcStatusBar, xcTab, xcTrackBar, xcSystemMenu, xcFastReport
};
enum class TSkinOption : int {
  xoMDIScrollbar, xoMenuMerge, xoTransparent, xoPreview, xoParentBackGround, xoNoFocusRect,
  xoToolbarBK, xoMDIChildBorder, xoMenuBG
};
enum class TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };

// Sets of the enumerations above: bit n is the member of ordinal n.
using TSkinControlSet = std::uint32_t;
using TSkinOptionSet = std::uint32_t;
constexpr std::uint32_t Bit(TSkinControlType t) { return 1u << static_cast<int>(t); }
constexpr std::uint32_t Bit(TSkinOption o) { return 1u << static_cast<int>(o); }
inline constexpr TSkinControlSet kAllSkinControls = (1u << 22) - 1;

using TOnFormSkin =
    std::function<void(base::TComponent* Sender, const std::wstring& aName, bool& DoSkin)>;
using TOnSkinControl = std::function<void(
    base::TComponent* Sender, class TSkinData* SkinData, ui::TControl* Form, ui::TControl* Control,
    const std::wstring& ControlClass, base::TComponent*& SkinnedControl)>;
using TSkinNotifyEvent = std::function<void(base::TComponent* Sender)>;

class TSkinData : public base::TComponent, public base::IPublished {
  SMS_CLASS(TSkinData, TComponent)
 public:
  static constexpr const wchar_t* kVersion = L"4.07.05.10";
  // No skin comes near this; a larger file is refused before it is read.
  static constexpr std::uintmax_t kMaxSkinFileSize = 32u * 1024 * 1024;

  explicit TSkinData(base::TComponent* owner);
  ~TSkinData() override;

  // Published properties.
  bool Active() const { return active_; }
  void SetActive(bool value);
  int DisableTag = 99;
  TSkinControlSet SkinControls =
      kAllSkinControls & ~(Bit(TSkinControlType::xcMenuItem) | Bit(TSkinControlType::xcFastReport));
  TSkinOptionSet Options = Bit(TSkinOption::xoPreview) | Bit(TSkinOption::xoToolbarBK);
  const base::text::TStringList& Skin3rd() const { return skin3rd_; }
  void SetSkin3rd(const base::text::TStringList& rows) { skin3rd_ = rows; }
  const std::wstring& SkinFile() const { return skinFile_; }
  // Stores the name; at run time loads the file. False when the file is
  // missing, too large or not a readable skin: nothing else changes then.
  bool SetSkinFile(const std::wstring& value);
  std::wstring SkinStore() const { return L"(none)"; }
  TSkinFormType SkinFormtype = TSkinFormType::sfMainform;
  bool MenuUpdate = true;
  bool MenuMerge = false;
  TOnFormSkin OnFormSkin;
  TSkinNotifyEvent OnSkinChanged;
  TOnSkinControl OnSkinControl;

  // The stored skin stream: a count below 1 leaves it empty; at run time a
  // stored skin is loaded.
  void ReadSkinStream(std::span<const std::uint8_t> bytes);
  const std::vector<std::uint8_t>& SkinStream() const { return skinStream_; }

  // Reads the skin stream; false (nothing changed) when it does not read.
  bool LoadSkin();
  // Windows pick up a new skin (main-form components).
  void RefreshSkin();
  // Gives an embedded child form the skin of its host.
  void AddNestedForm(ui::TCustomForm* hostForm, ui::TCustomForm* childForm);
  // Asked by the manager before it skins a window.
  void DoFormSkin(HWND window, const std::wstring& className, bool& doSkin);
  void DoSkinChanged();

  // True while no skin is loaded: nothing is skinned with this component.
  bool SkinMissing() const { return skinMissing_; }
  const std::string& SkinName() const { return skinName_; }

  // Elements. The permanent ones always exist; the others are nullptr while
  // the skin has none. Read them each time: a new skin replaces them.
  TDataSkinBorder* LeftBorder() const { return left_.get(); }
  TDataSkinBorder* RightBorder() const { return right_.get(); }
  TDataSkinBorder* TopBorder() const { return top_.get(); }
  TDataSkinBorder* BottomBorder() const { return bottom_.get(); }
  TDataSkinTitle* Title() const { return title_.get(); }
  TDataSkinButton* Buttons() const { return buttons_.get(); }
  TDataSkinObject* Element(TElementSlot slot) const {
    return slots_[static_cast<std::size_t>(slot)].get();
  }
  // The slots whose element is a border (two pictures) or a group-box label.
  TDataSkinBorder* BorderElement(TElementSlot slot) const;
  TDataSkinBoxLabel* GroupBox() const;
  const std::vector<std::unique_ptr<TDataSkinSysButton>>& CaptionButtons() const {
    return captionButtons_;
  }

  const TSkinColours& Colours() const { return colours_; }
  const std::vector<TColor>& ColourSections() const { return colourSections_; }
  const std::array<TColor, 10>& CustomColours() const { return customColours_; }
  TColor TitleSampleColour() const { return titleSampleColour_; }
  HBRUSH ButtonFaceBrush() const { return buttonFaceBrush_.get(); }
  HFONT CaptionFont() const { return captionFont_.get(); }
  HIMAGELIST MenuGlyphs() const { return menuGlyphs_.get(); }
  HBITMAP IconBitmap() const { return iconBitmap_.get(); }
  HWND CurrentWindow() const { return currentWindow_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }

  // Every GDI object the component holds now (element pictures, brush, font,
  // icon bitmap; the image list counts as one).
  std::vector<HGDIOBJ> OwnedGdiObjects() const;

  void DefineProperties(base::TPropertyList& list) const override;

 protected:
  void Loaded() override;

 private:
  struct TImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
  };
  using TOwnedImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, TImageListDeleter>;
  using TOwnedBrush = ui::TOwnedBrush;

  // The model of a whole skin file, or nothing.
  std::optional<TSkinModel> ReadSkinModel(std::span<const std::uint8_t> bytes) const;
  // Puts a fully read skin in place of the current one.
  void ApplySkin(const TSkinModel& model);
  void MakeIconBitmap();

  bool active_ = false;
  std::wstring skinFile_;
  base::text::TStringList skin3rd_;
  std::vector<std::uint8_t> skinStream_;
  bool skinMissing_ = true;
  bool started_ = false;
  std::string skinName_;
  TSkinColours colours_;
  std::vector<TColor> colourSections_;
  std::array<TColor, 10> customColours_{};
  TColor titleSampleColour_ = 0;
  TOwnedBrush buttonFaceBrush_;
  std::unique_ptr<TDataSkinBorder> left_, right_, top_, bottom_;
  std::unique_ptr<TDataSkinTitle> title_;
  std::unique_ptr<TDataSkinButton> buttons_;
  std::array<std::unique_ptr<TDataSkinObject>, kElementSlotCount> slots_;
  std::vector<std::unique_ptr<TDataSkinSysButton>> captionButtons_;
  TOwnedImageList menuGlyphs_;
  TOwnedBitmap iconBitmap_;
  TOwnedBitmap workBitmap_;
  TOwnedFont captionFont_;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
  HWND currentWindow_ = nullptr;
};

// The picture of one of the program's bitmap resources ("TRACK",
// "TRACKVERT", "LUMAFOLDMENU"); empty when the program has none.
TPixelBuffer ProgramBitmapResource(const wchar_t* name);

}  // namespace skin
