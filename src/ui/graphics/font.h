// A font description (name, height, style, colour, character set) and the GDI
// font made from it on demand.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/component_names.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/types.h"

namespace ui {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont : public TPersistent {
 public:
  TFont();
  ~TFont() override;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  std::string_view ClassName() const override { return "TFont"; }

  void Assign(const TFont& other);
  void AssignLogFont(const LOGFONTW& lf);
  LOGFONTW LogFont() const { return lf_; }

  std::wstring Name() const { return lf_.lfFaceName; }
  void SetName(const std::wstring& name);
  // Height in pixels: negative for the character height, as in LOGFONT.
  int Height() const { return lf_.lfHeight; }
  void SetHeight(int height);
  // Size in points at the screen's resolution.
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const;
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  BYTE Charset() const { return lf_.lfCharSet; }
  void SetCharset(BYTE charset);

  HFONT Handle() const;
  std::function<void()> OnChange;

 private:
  void Changed();
  LOGFONTW lf_{};
  TColor color_ = clWindowText;
  mutable TOwnedFont handle_;  // made when first asked for
};

}  // namespace ui
