// An icon handle owned by the object.
#pragma once

#include <windows.h>

#include <string>

#include "ui/component_names.h"

namespace ui {

class TIcon : public TPersistent {
 public:
  TIcon() = default;
  ~TIcon() override;
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;
  std::string_view ClassName() const override { return "TIcon"; }

  HICON Handle() const { return handle_; }
  // Takes ownership of `icon`.
  void SetHandle(HICON icon);
  bool Empty() const { return !handle_; }
  // Loads an .ico file at the given size (0: the file's default size); throws
  // ui::Exception when the file cannot be read as an icon.
  void LoadFromFile(const std::wstring& path, int size = 0);
  int Width() const;
  int Height() const;

 private:
  HICON handle_ = nullptr;
};

}  // namespace ui
