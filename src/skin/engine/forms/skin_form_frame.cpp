// What a form skin draws and answers in the non-client area: border parts,
// caption strip with its title (the caption buttons in it are painted by
// caption_button_painting.cpp), the menu line, the caption clicks and button
// actions, the skinned system menu and the window region.
#include <algorithm>
#include <memory>
#include <optional>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/forms/window_region.h"
#include "skin/engine/skin_utils.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/seams/popup_menu.h"
#include "ui/timer.h"

namespace skin {

namespace {

using ui::TOwnedMenu;

// Turns a skin colour, including system colour values, into a GDI COLORREF through
// ResolveWinColor.
COLORREF Resolve(TColor c) { return static_cast<COLORREF>(ResolveWinColor(c)); }

}  // namespace

void TSkinForm::PaintBorderPart(const TDataSkinBorder& part, const RECT& rect, HDC dc,
                                bool stacked) {
  if (rect.right <= rect.left || rect.bottom <= rect.top || !part.HasPicture()) return;
  // A part with Frame 0 or 1 always uses frame 1. Otherwise an active window uses frame 1 and an
  // inactive one frame 2; for example, Frame=2 on an inactive window draws frame 2.
  const int frame = part.Frame <= 1 ? 1 : (active_ ? 1 : 2);
  // The bitmap is built to the size of rect and copied to rect's top-left corner of dc.
  TOwnedBitmap picture = BuildBorderPartBitmap(rect, part, stacked, frame);
  if (!picture) return;
  ui::TMemoryDC src = BitmapDC(picture.get(), dc);
  if (!src.Valid()) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, src.Handle(), 0,
         0, SRCCOPY);
}

std::wstring TSkinForm::CaptionText() const {
  const int len = GetWindowTextLengthW(window_);
  // The buffer has one extra character for the terminator and is then cut back to the text length;
  // std::max keeps the size from going below zero.
  std::wstring text(static_cast<std::size_t>(len) + 1, L'\0');
  GetWindowTextW(window_, text.data(), len + 1);
  text.resize(static_cast<std::size_t>(std::max(0, len)));
  // Pads the title with one leading and two trailing spaces; the padding is included when the
  // title is measured.
  return L" " + text + L"  ";
}

HGDIOBJ TSkinForm::CaptionTextFont() const {
  // Falls back to the stock GUI font when the skin has no caption font.
  return skinData_->CaptionFont() ? static_cast<HGDIOBJ>(skinData_->CaptionFont())
                                  : GetStockObject(DEFAULT_GUI_FONT);
}

// Builds the caption strip off-screen in a cached 24-bit bitmap that is made again whenever width
// or topHeight_ changes. Background, top border, title and caption buttons are drawn into it, then
// copied to the window DC in one blit.
void TSkinForm::PaintCaptionStrip(HDC windowDC, int width) {
  if (topHeight_ <= 0 || width <= 0) return;
  if (!captionBitmap_ || BitmapSize(captionBitmap_.get()).cx != width ||
      BitmapSize(captionBitmap_.get()).cy != topHeight_)
    captionBitmap_ = CreateDib24(width, topHeight_);
  if (!captionBitmap_) return;
  ui::TMemoryDC strip = BitmapDC(captionBitmap_.get(), windowDC);
  if (!strip.Valid()) return;
  HDC dc = strip.Handle();
  const RECT all{0, 0, width, topHeight_};
  // When minimized, the background is the button face colour. Otherwise it is a copy of the
  // window's current top strip, so pixels the border picture does not cover stay as they were.
  if (showState_ == TShowState::Minimized)
    FillRect(dc, &all, skinData_->ButtonFaceBrush());
  else
    BitBlt(dc, 0, 0, width, topHeight_, windowDC, 0, 0, SRCCOPY);
  PaintBorderPart(*skinData_->TopBorder(), RECT{leftWidth_, 0, width - rightWidth_, topHeight_},
                  dc, true);

  // The title.
  const TDataSkinTitle& title = *skinData_->Title();
  const std::wstring text = CaptionText();
  ui::TSelectedObject font(dc, CaptionTextFont());
  SetBkMode(dc, TRANSPARENT);
  TColor colour = active_ ? title.ActiveTextColour : title.InactiveTextColour;
  // kNoTitleColour in the title part means the skin's colour table supplies the text colour.
  if (colour == kNoTitleColour)
    colour = active_ ? skinData_->Colours().TitleTextActive : skinData_->Colours().TitleTextNoActive;
  SetTextColor(dc, Resolve(colour));
  RECT measure{0, 0, 0, 0};
  UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER;
  if (rightToLeft_) flags |= DT_RIGHT;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
  // Measured width plus the title's picture margins. For example, 80 px of text with margins of 10
  // and 12 gives textWidth 102.
  const int textWidth = (measure.right - measure.left) + title.TXTBackleft + title.TXTBackRight;
  int x = title.Left;
  // Right-to-left and alignment 2 place the text against the right edge, and alignment 1 centres
  // it. With width 400, Right 5 and textWidth 102, the text starts at x=293 on the right or x=149
  // when centred.
  if (rightToLeft_ || title.TextAlignment == 2)
    x = width - title.Right - textWidth;
  else if (title.TextAlignment == 1)
    x = (width - textWidth) / 2;
  // Left-aligned titles on dialog-frame windows are moved 16 px to the left.
  if (borderKind_ == TBorderKind::DialogFrame && title.TextAlignment == 0 && !rightToLeft_) x -= 16;
  RECT textRect{x, title.Top / 2, x + textWidth, topHeight_ + title.Top / 2};
  // Buttons are laid out against the previous text rectangle before captionTextLimit_ is read, and
  // again at the end against the new one.
  LayoutCaptionButtons(width, captionTextRect_);
  int rightLimit = width - title.Right;
  // A limit of at least 6 clips the title 5 px before it. Popup windows take this limit as it is;
  // other windows take whichever is smaller. For example, width 400, Right 5 and a limit of 300
  // give a right edge of 295.
  if ((style_ & WS_POPUP) && captionTextLimit_ >= 6) rightLimit = captionTextLimit_ - 5;
  else if (captionTextLimit_ >= 6) rightLimit = std::min(rightLimit, captionTextLimit_ - 5);
  textRect.right = std::min<LONG>(textRect.right, rightLimit);
  captionTextRect_ = textRect;
  // The title picture is stretched across the text rectangle as a bar, with its frame chosen by
  // the active state and its margins kept.
  if (title.HasPicture()) {
    DrawSkinBar(dc, textRect, title.Bitmap.get(), true, true, 2, active_ ? 1 : 2,
                TMargins{title.TXTBackleft, 0, title.TXTBackRight, 0});
  }
  RECT drawRect{textRect.left + title.TXTBackleft, textRect.top,
                textRect.right - title.TXTBackRight, textRect.bottom};
  // The text is drawn inside the picture margins and is skipped when clipping leaves no room. Text
  // that is too long is cut with an ellipsis.
  if (drawRect.right > drawRect.left)
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawRect, flags);
  // The font is restored before the caption buttons are drawn.
  font.Restore();
  LayoutCaptionButtons(width, captionTextRect_);

  DrawCaptionButtons(dc);
  BitBlt(windowDC, 0, 0, width, topHeight_, dc, 0, 0, SRCCOPY);
}

// menuItemRects_ is cleared first, so with no menu line or no menu, hit testing finds nothing.
// Each painted item adds its window-relative rectangle, which MenuItemAt and OpenMenuLineItem use
// later.
void TSkinForm::PaintMenuLine(HDC dc, int width) {
  menuItemRects_.clear();
  if (menuHeight_ <= 0) return;
  const RECT line{leftWidth_, topHeight_, width - rightWidth_, topHeight_ + menuHeight_};
  if (line.right <= line.left) return;
  FillRect(dc, &line, skinData_->ButtonFaceBrush());
  // Until the skinned menu bar draws it, the menu line shows the top-level
  // captions of the window's current menu, so the menu stays usable.
  const HMENU menu = GetMenu(window_);
  if (!menu) return;
  // The menu font is created once from the system non-client metrics and cached. If the query
  // fails, the stock GUI font is used.
  if (!menuFont_) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
      menuFont_.reset(CreateFontIndirectW(&ncm.lfMenuFont));
  }
  const ui::TSelectedObject font(dc, menuFont_ ? static_cast<HGDIOBJ>(menuFont_.get())
                                                : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Resolve(skinData_->Colours().MenuBarText));
  int x = line.left;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    // Captions longer than 127 characters are cut off.
    GetMenuStringW(menu, static_cast<UINT>(i), text, 127, MF_BYPOSITION);
    RECT m{0, 0, 0, 0};
    DrawTextW(dc, text, -1, &m, DT_CALCRECT | DT_SINGLELINE);
    // Each item is as wide as its text plus 16 px; 30 px of text gives a 46 px item. Items that
    // start past the line's right edge end the loop, so menuItemRects_ can hold fewer entries than
    // the menu.
    RECT item{x, line.top, x + (m.right - m.left) + 16, line.bottom};
    if (item.left >= line.right) break;
    DrawTextW(dc, text, -1, &item, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    menuItemRects_.push_back(item);
    x = item.right;
  }
}

// Paints only in the running or changing state, and never for windows without a caption or for
// maximized MDI children. Without a given DC, a window DC is taken and released when acquired goes
// out of scope.
void TSkinForm::PaintFrame(HDC given) {
  if (state_ != kStateRunning && state_ != kStateChanging) return;
  if (!skinData_ || borderKind_ == TBorderKind::NoCaption ||
      (formKind_ == TFormKind::MdiChild && showState_ == TShowState::Maximized))
    return;
  std::optional<ui::TWindowDC> acquired;
  HDC dc = given;
  if (!dc) dc = acquired.emplace(window_).Handle();
  if (!dc) return;
  // windowRect_ is refreshed on every paint. The parts are drawn in window coordinates with the
  // origin at the window's top-left corner.
  GetWindowRect(window_, &windowRect_);
  const int w = windowRect_.right - windowRect_.left, h = windowRect_.bottom - windowRect_.top;
  if (showState_ != TShowState::Minimized) {
    PaintBorderPart(*skinData_->LeftBorder(), RECT{0, 0, leftWidth_, h}, dc, false);
    PaintBorderPart(*skinData_->RightBorder(), RECT{w - rightWidth_, 0, w, h}, dc, false);
    PaintBorderPart(*skinData_->BottomBorder(),
                    RECT{leftWidth_, h - bottomHeight_, w - rightWidth_, h}, dc, true);
  }
  PaintCaptionStrip(dc, w);
  if (showState_ != TShowState::Minimized) PaintMenuLine(dc, w);
  // After every frame paint no button is hot, so the next mouse move over a button makes it hot
  // again.
  hotButton_ = nullptr;
}

POINT TSkinForm::ToWindowPoint(LPARAM screenPoint) const {
  // Screen coordinates are sign-extended through short, so negative positions on multi-monitor
  // setups stay correct. A point at (150,120) in a window at (100,100) becomes (50,20).
  POINT p{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
  RECT wr{};
  GetWindowRect(window_, &wr);
  return POINT{p.x - wr.left, p.y - wr.top};
}

TWinSysButton* TSkinForm::ButtonAt(POINT p) {
  // Returns the first button that contains the point and whose action is clickable; other buttons
  // are never hit.
  for (auto& b : buttons_)
    if (Clickable(b->Def->Action) && b->Contains(p)) return b.get();
  return nullptr;
}

int TSkinForm::MenuItemAt(POINT p) {
  for (std::size_t i = 0; i < menuItemRects_.size(); ++i)
    if (PtInRect(&menuItemRects_[i], p)) return static_cast<int>(i);
  return -1;
}

void TSkinForm::OpenMenuLineItem(int index) {
  const HMENU menu = GetMenu(window_);
  // An item without a submenu posts WM_COMMAND with its id, unless GetMenuItemID returns -1. An
  // item with a submenu drops it below the item's painted rectangle, in screen coordinates.
  if (!menu || index < 0 || index >= GetMenuItemCount(menu)) return;
  const HMENU sub = GetSubMenu(menu, index);
  if (!sub) {
    const UINT id = GetMenuItemID(menu, index);
    if (id != static_cast<UINT>(-1)) PostMessageW(window_, WM_COMMAND, id, 0);
    return;
  }
  RECT item = static_cast<std::size_t>(index) < menuItemRects_.size()
                  ? menuItemRects_[static_cast<std::size_t>(index)]
                  : RECT{leftWidth_, topHeight_, leftWidth_, topHeight_ + menuHeight_};
  RECT wr{};
  GetWindowRect(window_, &wr);
  // The menu kind stays 1 while the popup is tracked and goes back to 0 afterwards. A grayed or
  // disabled item shows no popup.
  if (manager_) manager_->SetMenuKind(1);
  menuTracking_ = true;
  const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
  if (!(state & (MF_GRAYED | MF_DISABLED)))
    TrackPopupMenu(sub, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, wr.left + item.left,
                   wr.top + item.bottom, 0, window_, nullptr);
  menuTracking_ = false;
  if (manager_) manager_->SetMenuKind(0);
}

// Returns true with Result 0 when the message is handled here. Returns false to leave it to
// default processing.
bool TSkinForm::NcMouse(ui::TMessage& m) {
  const POINT p = ToWindowPoint(m.LParam);
  TWinSysButton* b = ButtonAt(p);
  switch (m.Msg) {
    case WM_NCMOUSEMOVE:
      // Mouse moves over the caption of an inactive window are handled here and do nothing.
      if (!active_) {
        m.Result = 0;
        return true;
      }
      if (b) {
        // A button is repainted as hot only when the hot button changes; leaving every button
        // drops the highlight.
        if (b != hotButton_) {
          ForgetHot();
          hotButton_ = b;
          b->MouseState = TButtonMouseState::Hot;
          PaintCaptionButton(*b, 3);
        }
        m.Result = 0;
        return true;
      }
      ForgetHot();
      return false;
    case WM_NCLBUTTONDOWN:
      if (b) {
        if (!active_) SetForegroundWindow(window_);
        hotButton_ = b;
        b->MouseState = TButtonMouseState::Pressed;
        PaintCaptionButton(*b, 2);
        m.Result = 0;
        return true;
      }
      if (const int item = MenuItemAt(p); item >= 0) {
        if (!active_) SetForegroundWindow(window_);
        OpenMenuLineItem(item);
        m.Result = 0;
        return true;
      }
      // A caption press on a maximized active window is passed on as HTMENU.
      if (showState_ == TShowState::Maximized && active_ && m.WParam == HTCAPTION)
        m.WParam = HTMENU;
      return false;
    case WM_NCLBUTTONUP:
      // The action runs only when the button is released over the same button that was pressed.
      // The screen point is kept for placing the system menu.
      if (b && b == hotButton_) {
        b->MouseState = TButtonMouseState::Hot;
        PaintCaptionButton(*b, 3);
        POINT screen{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        DoButtonAction(*b, screen);
      }
      if (b || MenuItemAt(p) >= 0) {
        m.Result = 0;
        return true;
      }
      return false;
    case WM_NCLBUTTONDBLCLK:
      if (b) {
        // Double-clicking the icon button closes the window; double-clicking any other button does
        // nothing.
        if (b->IsIconButton()) {
          if (hoverTimer_) hoverTimer_->SetEnabled(false);
          PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        m.Result = 0;
        return true;
      }
      if (m.WParam == HTCAPTION) {
        // A caption double click restores a window that is not normal, and maximizes a normal one
        // only if it has a maximize button.
        if (showState_ != TShowState::Normal) {
          PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
          m.Result = 0;
          return true;
        }
        if (windowButtons_ & kBtnMaximize) {
          PostMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
          m.Result = 0;
          return true;
        }
      }
      return false;
    case WM_NCRBUTTONDOWN:
      // A right click on the caption opens the skinned system menu at the cursor, except on MDI
      // children.
      if (m.WParam == HTCAPTION && formKind_ != TFormKind::MdiChild) {
        POINT screen{};
        GetCursorPos(&screen);
        ShowSystemMenu(screen);
        m.Result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TSkinForm::DoButtonAction(TWinSysButton& button, POINT screenPoint) {
  using A = TCaptionAction;
  const A action = button.Def->Action;
  switch (action) {
    case A::Close: {
      const HMENU sys = GetSystemMenu(window_, FALSE);
      // Close is posted only when the system menu has an SC_CLOSE entry; GetMenuState returns -1
      // when it is missing.
      if (sys && GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        if (hoverTimer_) hoverTimer_->SetEnabled(false);
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      break;
    }
    case A::Maximize: case A::MaximizeAlt:
      PostMessageW(window_, WM_SYSCOMMAND,
                   showState_ == TShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
      hotButton_ = nullptr;
      break;
    case A::Minimize: case A::MinimizeAlt:
      if (showState_ == TShowState::Minimized) {
        PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        // showState_ is set to minimized before the minimize command is posted.
        showState_ = TShowState::Minimized;
        // The system menu style comes back before the window goes down, so
        // the minimised window answers Alt+Space and its task bar entry.
        KeepSystemMenuStyle();
        PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      }
      hotButton_ = nullptr;
      break;
    case A::WindowIcon: case A::WindowIconAlt: case A::SystemMenu:
      // The menu opens 1 px below and to the right of the click.
      ShowSystemMenu(POINT{screenPoint.x + 1, screenPoint.y + 1});
      break;
    case A::MdiChildMinimize: case A::MdiChildMinimizeAlt:
    case A::MdiChildRestore: case A::MdiChildRestoreAlt:
    case A::MdiChildClose: case A::MdiChildCloseAlt: {
      // The command is sent straight to the active MDI child in the window's MDI client; nothing
      // happens if there is none.
      const HWND client = FindWindowExW(window_, nullptr, L"MDIClient", nullptr);
      const HWND child = client ? reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
      if (child) {
        const WPARAM cmd =
            (action == A::MdiChildMinimize || action == A::MdiChildMinimizeAlt)  ? SC_MINIMIZE
            : (action == A::MdiChildRestore || action == A::MdiChildRestoreAlt) ? SC_RESTORE
                                                                                : SC_CLOSE;
        SendMessageW(child, WM_SYSCOMMAND, cmd, 0);
      }
      break;
    }
    default:
      // An action the engine does not know is the application's, by its number.
      PostMessageW(window_, WM_SKINCAPTIONCMD, static_cast<WPARAM>(CodeNumber(action)), 0);
      break;
  }
}

void TSkinForm::ShowSystemMenu(POINT screenPoint) {
  // A second call within the double-click time of the previous one counts as a double click. It
  // closes the window if a button is hot, and shows no menu either way. A negative dblClickTime_
  // turns this off. With a time of 500, a last call at 10000 and now 10300, the difference is 300,
  // so it is a double click. Unsigned subtraction keeps this right when the tick count wraps.
  const DWORD now = GetTickCount();
  if (dblClickTime_ >= 0 && lastSysMenuTime_ != 0 &&
      now - lastSysMenuTime_ < static_cast<DWORD>(dblClickTime_)) {
    if (hotButton_) {
      if (hoverTimer_) hoverTimer_->SetEnabled(false);
      PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    return;
  }
  if (manager_) manager_->SetMenuKind(2);
  lastSysMenuTime_ = now;
  // A fresh copy of the window's system menu for each showing, freed after it.
  const HMENU sys = GetSystemMenu(window_, FALSE);
  if (!sys) return;
  TOwnedMenu menu(CreatePopupMenu());
  if (!menu) return;
  ReadShowState();
  for (const ui::TPopupEntry& item : ui::MenuEntries(sys)) {
    if (item.Separator) {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    bool enabled = item.Enabled;
    // Restore, maximize, minimize, move and size get an enabled state from showState_ and the
    // window's buttons; move and size also keep the system menu's own state. Other entries keep
    // the system menu's state as it is.
    switch (item.Command) {
      case SC_RESTORE: enabled = showState_ != TShowState::Normal; break;
      case SC_MAXIMIZE:
        enabled = showState_ != TShowState::Maximized && (windowButtons_ & kBtnMaximize);
        break;
      case SC_MOVE: case SC_SIZE: enabled = showState_ != TShowState::Maximized && enabled; break;
      case SC_MINIMIZE:
        enabled = showState_ != TShowState::Minimized && (windowButtons_ & kBtnMinimize);
        break;
      default: break;
    }
    UINT flags = MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED);
    if (item.Checked) flags |= MF_CHECKED;
    AppendMenuW(menu.get(), flags, item.Command, item.Text.c_str());
  }
  // TPM_RETURNCMD and TPM_NONOTIFY make the call return the chosen command, which is then posted
  // as WM_SYSCOMMAND; 0 means the menu was dismissed. The copied menu is freed when menu goes out
  // of scope.
  const UINT command = static_cast<UINT>(TrackPopupMenu(
      menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenPoint.x, screenPoint.y, 0,
      window_, nullptr));
  if (command) PostMessageW(window_, WM_SYSCOMMAND, command, 0);
  if (manager_) manager_->SetMenuKind(0);
}

// Shapes the window from the border pictures when at least one part has Trans 1. The interior
// rectangle is combined with each border band: transparent bands are keyed on kKeyColor and the
// others are added as full rectangles. MDI children that are not normal are never reshaped.
void TSkinForm::UpdateRegion() {
  if (!frameSkinning_ || state_ == kStateDestroyed || !skinData_) return;
  RECT wr{};
  GetWindowRect(window_, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (w <= 0 || h <= 0) return;
  if (formKind_ == TFormKind::MdiChild && showState_ != TShowState::Normal) return;
  // A top-level window whose size has not changed since the last region, such as 800×600 twice,
  // keeps its region unless skinChange_ is set. MDI children are rebuilt on every call.
  if (w == regionWidth_ && h == regionHeight_ && formKind_ != TFormKind::MdiChild && !skinChange_)
    return;
  regionWidth_ = w;
  regionHeight_ = h;
  const TDataSkinBorder* parts[4] = {skinData_->LeftBorder(), skinData_->RightBorder(),
                                     skinData_->TopBorder(), skinData_->BottomBorder()};
  bool anyTransparent = false;
  for (const auto* p : parts) anyTransparent = anyTransparent || (p && p->Trans == 1);
  // With no transparent part, or no caption, the region is removed.
  if (!anyTransparent || borderKind_ == TBorderKind::NoCaption) {
    ClearRegion();
    return;
  }
  TRegion shape(CreateRectRgn(leftWidth_, topHeight_, w - rightWidth_, h - bottomHeight_));
  const RECT rects[4] = {RECT{0, 0, leftWidth_, h}, RECT{w - rightWidth_, 0, w, h},
                         RECT{leftWidth_, 0, w - rightWidth_, topHeight_},
                         RECT{leftWidth_, h - bottomHeight_, w - rightWidth_, h}};
  const bool stacked[4] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    const RECT& r = rects[i];
    if (r.right <= r.left || r.bottom <= r.top) continue;
    TRegion part;
    // A band must be at least 2 px thick to be keyed: the width for side bands, the height for top
    // and bottom bands. Thinner bands are added as plain rectangles.
    const bool deep = (i < 2 ? r.right - r.left : r.bottom - r.top) >= 2;
    if (parts[i]->Trans == 1 && deep && parts[i]->HasPicture()) {
      TOwnedBitmap picture = BuildBorderPartBitmap(r, *parts[i], stacked[i], 1);
      part = BitmapToRegion(picture.get(), r.left, r.top, kKeyColor, 1, 1, 1);
    } else {
      part.reset(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    }
    if (part) CombineRgn(shape.get(), shape.get(), part.get(), RGN_OR);
  }
  // The system takes the region when SetWindowRgn succeeds; only a region it
  // refused is ours to delete.
  HRGN handed = shape.release();
  if (SetWindowRgn(window_, handed, TRUE)) {
    region_ = handed;
    regionSet_ = true;
  } else {
    DeleteObject(handed);
  }
}

// Does nothing if no region is set. The window is redrawn only for MDI children.
void TSkinForm::ClearRegion() {
  if (!regionSet_) return;
  SetWindowRgn(window_, nullptr, formKind_ == TFormKind::MdiChild ? TRUE : FALSE);
  regionSet_ = false;
  region_ = nullptr;
}

}  // namespace skin
