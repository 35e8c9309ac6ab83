// Seam for message boxes: every box of the program goes through
// ShowMessageBox, which a test replaces with a script that records the boxes
// and answers them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

struct TMessageBoxCall {
  HWND Owner = nullptr;
  std::wstring Text;
  std::wstring Caption;
  UINT Flags = 0;
};

// Shows the box (or hands it to the script in force); returns the button id.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

// While alive, boxes are recorded instead of shown and answered from
// `answers` in order, then with `fallback`. Scripts nest.
class TMessageBoxScript {
 public:
  explicit TMessageBoxScript(std::vector<int> answers = {}, int fallback = IDOK);
  ~TMessageBoxScript();
  TMessageBoxScript(const TMessageBoxScript&) = delete;
  TMessageBoxScript& operator=(const TMessageBoxScript&) = delete;

  const std::vector<TMessageBoxCall>& Calls() const { return calls_; }
  void Answer(int id) { answers_.push_back(id); }

 private:
  friend int ShowMessageBox(HWND, const std::wstring&, const std::wstring&, UINT);
  int Take(TMessageBoxCall call);
  std::vector<int> answers_;
  size_t next_ = 0;
  int fallback_;
  std::vector<TMessageBoxCall> calls_;
  TMessageBoxScript* previous_;
};

}  // namespace ui
