// skintour OUTDIR PREFIX
//   Waits for the client's login dialog and saves it as OUTDIR/PREFIX-login.bmp,
//   logs in, saves the whole screen with the main window as
//   OUTDIR/PREFIX-main.bmp, opens the first drop-down of the menu bar (F10)
//   and saves OUTDIR/PREFIX-menu.bmp, opens the system menu (Alt+Space) and
//   saves OUTDIR/PREFIX-sysmenu.bmp, saves the window at 800 x 600 as
//   OUTDIR/PREFIX-800x600.bmp, and closes the client. Before the menus it
//   points at the first tool-bar button and saves OUTDIR/PREFIX-toolbar.bmp.
// skintour --box SKINFILE OUT.bmp
//   Shows a message box of its own, skinned by the engine with SKINFILE, and
//   saves it as OUT.bmp.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <initializer_list>
#include <vector>

#include "skin/engine/forms/skin_manager.h"
#include "support/window/screen.h"
#include "skin/engine/skin_data.h"
#include "ui/application.h"

namespace {

void SaveWindow(HWND w, const std::wstring& path) {
  RECT r{};
  GetWindowRect(w, &r);
  InflateRect(&r, 8, 8);
  testing_window::SaveScreenRectBitmap(r, path);
}

HWND WaitFor(const wchar_t* cls, const wchar_t* title, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    HWND w = FindWindowW(cls, title);
    if (w && IsWindowVisible(w)) return w;
    Sleep(100);
  }
  return nullptr;
}

struct TFind {
  const wchar_t* text;
  HWND found;
};
BOOL CALLBACK FindChild(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<TFind*>(lp);
  wchar_t text[64] = {};
  GetWindowTextW(w, text, 63);
  if (std::wstring(text) == f->text) {
    f->found = w;
    return FALSE;
  }
  return TRUE;
}
HWND Child(HWND parent, const wchar_t* text) {
  TFind f{text, nullptr};
  EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

struct TMain {
  DWORD pid;
  HWND found;
};
BOOL CALLBACK FindMain(HWND w, LPARAM lp) {
  auto* m = reinterpret_cast<TMain*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  RECT r{};
  GetWindowRect(w, &r);
  if (pid == m->pid && IsWindowVisible(w) && r.right - r.left > 600) {
    m->found = w;
    return FALSE;
  }
  return TRUE;
}

// Presses the keys in order and lets them go in reverse order.
void Keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    in.push_back(i);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *--it;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// Moves the pointer there with real input.
void PointAt(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT i{};
  i.type = INPUT_MOUSE;
  i.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &i, sizeof i);
}

void SaveScreen(const std::wstring& path) {
  testing_window::SaveScreenRectBitmap(
      RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, path);
}

std::wstring g_boxPath;

void CALLBACK CaptureBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = FindWindowW(L"#32770", L"信息");
  if (!box) return;
  KillTimer(nullptr, id);
  SaveWindow(box, g_boxPath);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A message box of this program, skinned by the engine with the given skin.
int ShowSkinnedBox(const std::wstring& skinFile, const std::wstring& path) {
  skin::RegisterSkinManager();
  int result = 0;
  {
    ui::TApplication application;
    skin::TSkinData data(nullptr);
    data.BeginLoading();
    if (!data.SetSkinFile(skinFile)) result = 1;
    data.SetActive(true);
    data.EndLoading();
    g_boxPath = path;
    SetTimer(nullptr, 0, 1500, CaptureBox);
    MessageBoxW(nullptr, L"短信已提交，共 3 条。", L"信息", MB_OK | MB_ICONINFORMATION);
  }
  skin::FreeSkinManager();
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"--box") return ShowSkinnedBox(argv[2], argv[3]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: skintour OUTDIR PREFIX | skintour --box SKINFILE OUT.bmp\n");
    return 2;
  }
  const std::wstring base = std::wstring(argv[1]) + L"\\" + argv[2];
  HWND login = WaitFor(nullptr, L"用户登陆", 60);
  if (!login) {
    std::fprintf(stderr, "no login dialog\n");
    return 1;
  }
  Sleep(2000);
  SaveWindow(login, base + L"-login.bmp");
  HWND ok = Child(login, L"确定");
  if (!ok) return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(login, &pid);
  PostMessageW(ok, BM_CLICK, 0, 0);
  TMain m{pid, nullptr};
  for (int i = 0; i < 300 && !m.found; ++i) {
    Sleep(100);
    EnumWindows(FindMain, reinterpret_cast<LPARAM>(&m));
  }
  if (!m.found) {
    std::fprintf(stderr, "no main window\n");
    return 1;
  }
  Sleep(4000);
  SaveScreen(base + L"-main.bmp");
  // The first tool-bar button under the pointer, then pressed.
  SetForegroundWindow(m.found);
  POINT button{30, 28};
  ClientToScreen(m.found, &button);
  PointAt(button);
  Sleep(1000);
  SaveScreen(base + L"-toolbar.bmp");
  POINT away{600, 400};
  ClientToScreen(m.found, &away);
  PointAt(away);
  Sleep(500);
  // The menu bar's first drop-down, then the system menu.
  SetForegroundWindow(m.found);
  Sleep(300);
  Keys({VK_F10});
  Sleep(1500);
  SaveScreen(base + L"-menu.bmp");
  Keys({VK_ESCAPE});
  Sleep(300);
  Keys({VK_ESCAPE});
  Sleep(500);
  Keys({VK_MENU, VK_SPACE});
  Sleep(1500);
  SaveScreen(base + L"-sysmenu.bmp");
  Keys({VK_ESCAPE});
  Sleep(500);
  // The main window at 800 x 600.
  ShowWindow(m.found, SW_RESTORE);
  Sleep(500);
  SetForegroundWindow(m.found);
  SetWindowPos(m.found, HWND_TOP, 40, 40, 800, 600, SWP_SHOWWINDOW);
  Sleep(2000);
  SaveWindow(m.found, base + L"-800x600.bmp");
  PostMessageW(m.found, WM_CLOSE, 0, 0);
  return 0;
}
