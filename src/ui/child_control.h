// Building forms in code: one call makes a control, names it, puts it in its
// parent at its place and gives it its caption.
//   auto* ok = NewChild<TButton>(this, L"btnOk", {170, 118, 75, 25}, L"确定");
//   auto* top = NewChild<TPanel>(this, L"pnlTop");  // sized by Align later
#pragma once

#include <string>

#include "ui/win_control.h"

namespace ui {

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// A new T owned by `owner` (the parent when null) and placed in `parent`. An
// empty name leaves the control unnamed; an empty caption leaves the
// control's own.
template <class T>
T* NewChild(TWinControl* parent, const std::wstring& name, TBounds bounds, const std::wstring& caption = {},
            TComponent* owner = nullptr) {
  auto* control = new T(owner ? owner : parent);
  if (!name.empty()) control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  if (!caption.empty()) control->SetCaption(caption);
  return control;
}

// The same for a control that Align lays out: its own default size is kept.
template <class T>
T* NewChild(TWinControl* parent, const std::wstring& name, TComponent* owner = nullptr) {
  auto* control = new T(owner ? owner : parent);
  if (!name.empty()) control->SetName(name);
  control->SetParent(parent);
  return control;
}

}  // namespace ui
