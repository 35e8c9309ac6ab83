// Seam for the clipboard as plain text.
#pragma once

#include <string>

namespace ui {

std::wstring ClipboardText();
// Returns false when the clipboard could not be opened.
bool SetClipboardText(const std::wstring& text);

// While alive, the clipboard is this object's text instead of the system's.
class TClipboardFake {
 public:
  explicit TClipboardFake(std::wstring text = {});
  ~TClipboardFake();
  TClipboardFake(const TClipboardFake&) = delete;
  TClipboardFake& operator=(const TClipboardFake&) = delete;
  std::wstring Text;

 private:
  TClipboardFake* previous_;
};

}  // namespace ui
