// Presses a button of another program's window, as a user would, for the
// run and screenshot scripts:
//   sms_press_button WINDOW-CLASS BUTTON-CAPTION [SECONDS]
// Waits (default 20 s) for a visible top-level window of the class, then
// clicks its child button with exactly that caption. Exit code 0 when
// pressed, 1 when the window or button never appeared, 2 on bad arguments.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

struct Search {
  const wchar_t* caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindButton(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  if (std::wcscmp(text, search->caption) == 0) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const int seconds = argc > 3 ? _wtoi(argv[3]) : 20;
  for (int tick = 0; tick < seconds * 10; ++tick) {
    HWND window = FindWindowW(argv[1], nullptr);
    if (window && IsWindowVisible(window)) {
      Search search{argv[2]};
      EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        PostMessageW(search.found, BM_CLICK, 0, 0);
        return 0;
      }
    }
    Sleep(100);
  }
  return 1;
}
