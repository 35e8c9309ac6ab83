#include "ui/seams/clipboard.h"

#include <windows.h>

#include <cstring>

namespace ui {

namespace {
TClipboardFake*& ActiveFake() {
  static TClipboardFake* active = nullptr;
  return active;
}
}  // namespace

std::wstring ClipboardText() {
  if (TClipboardFake* fake = ActiveFake()) return fake->Text;
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool SetClipboardText(const std::wstring& text) {
  if (TClipboardFake* fake = ActiveFake()) {
    fake->Text = text;
    return true;
  }
  // Emptying makes the window that opened the clipboard its owner; with no
  // window the system refuses the data that follows, so a message-only
  // window opens it for the time of the copy.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  if (!owner) return false;
  if (!OpenClipboard(owner)) {
    DestroyWindow(owner);
    return false;
  }
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool ok = false;
  if (mem) {
    std::memcpy(GlobalLock(mem), text.c_str(), bytes);
    GlobalUnlock(mem);
    ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    if (!ok) GlobalFree(mem);
  }
  CloseClipboard();
  DestroyWindow(owner);
  return ok;
}

TClipboardFake::TClipboardFake(std::wstring text) : Text(std::move(text)), previous_(ActiveFake()) {
  ActiveFake() = this;
}
TClipboardFake::~TClipboardFake() { ActiveFake() = previous_; }

}  // namespace ui
