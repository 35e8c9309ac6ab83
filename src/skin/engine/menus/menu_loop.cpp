#include "skin/engine/menus/menu_loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/menus/skin_menu.h"
#include "ui/application.h"

namespace skin {

namespace {

// The highlighted item of the open drop-down, as the menu last reported it.
struct THighlight {
  bool valid = false;
  bool hasSubmenu = false;
  HMENU parent = nullptr;  // the menu the item is in
};

// The one menu loop of the GUI thread.
struct TMenuLoop {
  HHOOK hook = nullptr;
  TSkinForm* form = nullptr;
  int index = -1;
  HMENU tracked = nullptr;  // the open drop-down of the bar
  THighlight highlight;
  POINT lastPoint{};
  bool switching = false;
  bool firstKey = false;
  bool switchPosted = false;
};

thread_local TMenuLoop t_loop;

BOOL CALLBACK CollectOpenMenu(HWND w, LPARAM out) {
  wchar_t cls[16] = {};
  GetClassNameW(w, cls, 15);
  if (std::wstring(cls) == L"#32768" && IsWindowVisible(w))
    if (auto menu = reinterpret_cast<HMENU>(SendMessageW(w, 0x01E1, 0, 0)))  // MN_GETHMENU
      reinterpret_cast<std::vector<HMENU>*>(out)->push_back(menu);
  return TRUE;
}

// The highlighted item of the innermost open level, read from the open
// menus themselves: the highlighted item of an open menu whose own submenu
// (if any) is not open.
THighlight ReadHighlight() {
  std::vector<HMENU> open;
  EnumThreadWindows(GetCurrentThreadId(), CollectOpenMenu, reinterpret_cast<LPARAM>(&open));
  const auto isOpen = [&open](HMENU m) { return std::find(open.begin(), open.end(), m) != open.end(); };
  THighlight found;
  for (HMENU menu : open) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_STATE | MIIM_SUBMENU;
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || !(info.fState & MFS_HILITE))
        continue;
      if (info.hSubMenu && isOpen(info.hSubMenu)) break;  // a deeper level is open
      found.valid = true;
      found.hasSubmenu = info.hSubMenu != nullptr;
      found.parent = menu;
      return found;
    }
  }
  return found;
}

TSkinMenu* TrackedBar() { return t_loop.form ? t_loop.form->SkinMenu() : nullptr; }

LRESULT CALLBACK MsgFilterHookProc(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  TSkinMenu* bar = TrackedBar();
  // The menu reports its selection to the window; for the keys the loop
  // reads the highlighted item from the open menus.
  if (code == MSGF_MENU && msg && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT))
    t_loop.highlight = ReadHighlight();
  if (code >= 0 && msg && t_loop.highlight.valid && bar && bar->RightToLeft() &&
      (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
    if (msg->wParam == VK_LEFT)
      msg->wParam = VK_RIGHT;
    else if (msg->wParam == VK_RIGHT)
      msg->wParam = VK_LEFT;
  }
  const LRESULT result = CallNextHookEx(t_loop.hook, code, wParam, lParam);
  if (result != 0 || code != MSGF_MENU || !msg) return result;
  try {
    if (!t_loop.firstKey) {
      // The drop-down opens with its first item selected.
      t_loop.firstKey = true;
      PostMessageW(msg->hwnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    TMenuBtn* target = nullptr;
    switch (msg->message) {
      case WM_KEYDOWN:
        if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
          t_loop.switching = false;
        } else if (msg->wParam == VK_RIGHT) {
          if (!(t_loop.highlight.valid && t_loop.highlight.hasSubmenu)) target = NextMenuBarItem(true);
        } else if (msg->wParam == VK_LEFT) {
          // Only from the drop-down's top level: in a submenu Left closes it.
          if (!t_loop.highlight.valid || t_loop.highlight.parent == t_loop.tracked)
            target = NextMenuBarItem(false);
        }
        break;
      case WM_SYSKEYDOWN:
        if (msg->wParam == VK_MENU && t_loop.form) t_loop.form->SetMenuTracking(false);
        return result;
      case WM_MENUSELECT:
        if (HIWORD(msg->wParam) == 0xFFFF && msg->lParam == 0) {
          if (!t_loop.switching && t_loop.form) t_loop.form->SetMenuTracking(false);
          return result;
        }
        t_loop.switching = false;
        t_loop.highlight.valid = true;
        t_loop.highlight.hasSubmenu = (HIWORD(msg->wParam) & MF_POPUP) != 0;
        t_loop.highlight.parent = reinterpret_cast<HMENU>(msg->lParam);
        break;
      case WM_MOUSEMOVE: {
        POINT p = msg->pt;
        if ((p.x != t_loop.lastPoint.x || p.y != t_loop.lastPoint.y) && bar) {
          t_loop.lastPoint = p;
          RECT wr{};
          GetWindowRect(bar->Window(), &wr);
          target = bar->ItemAtPoint(POINT{p.x - wr.left, p.y - wr.top});
        }
        break;
      }
      default:
        break;
    }
    if (target && target->Index != t_loop.index && t_loop.form) {
      t_loop.switching = true;
      PostMenuBarClick(t_loop.form, *target);
      t_loop.switchPosted = true;
    }
  } catch (...) {
    ui::HandleEscapedException();
  }
  return result;
}

}  // namespace

void SetTrackedMenuItem(TSkinForm* formSkin, int index) {
  t_loop.form = formSkin;
  t_loop.index = index;
  TSkinMenu* bar = TrackedBar();
  t_loop.tracked = (bar && index >= 0 && index < bar->ItemCount())
                       ? bar->Items()[static_cast<std::size_t>(index)]->DropDown
                       : nullptr;
}

int TrackedMenuItem() { return t_loop.index; }

void InstallMenuHook() {
  t_loop.switching = false;
  t_loop.firstKey = false;
  t_loop.highlight = THighlight{};
  GetCursorPos(&t_loop.lastPoint);
  if (!t_loop.hook)
    t_loop.hook = SetWindowsHookExW(WH_MSGFILTER, MsgFilterHookProc, nullptr, GetCurrentThreadId());
}

void RemoveMenuHook() {
  if (t_loop.hook) UnhookWindowsHookEx(t_loop.hook);
  t_loop.hook = nullptr;
  t_loop.highlight = THighlight{};
  t_loop.index = -1;
  t_loop.tracked = nullptr;
  t_loop.firstKey = false;
}

bool MenuHookInstalled() { return t_loop.hook != nullptr; }

TMenuBtn* NextMenuBarItem(bool forward) {
  TSkinMenu* bar = TrackedBar();
  if (!bar || bar->ItemCount() == 0) return nullptr;
  const int n = bar->ItemCount();
  int i = t_loop.index;
  if (forward)
    i = (i + 1 >= n || i < 0) ? 0 : i + 1;
  else
    i = (i - 1 < 0) ? n - 1 : i - 1;
  return bar->Items()[static_cast<std::size_t>(i)].get();
}

void PostMenuBarClick(TSkinForm* formSkin, const TMenuBtn& item) {
  const HWND window = formSkin->Window();
  RECT wr{};
  GetWindowRect(window, &wr);
  // The open drop-down ends; the posted click opens the other item once the
  // menu loop has returned.
  EndMenu();
  const int x = wr.left + item.Rect.left + 1, y = wr.top + item.Rect.top + 1;
  PostMessageW(window, WM_NCLBUTTONDOWN, HTCLIENT, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
}

bool MenuSwitchPosted() { return t_loop.switchPosted; }

void ClearMenuSwitchPosted() { t_loop.switchPosted = false; }

}  // namespace skin
