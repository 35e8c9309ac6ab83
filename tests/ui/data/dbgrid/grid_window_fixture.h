// A form with one grid over a scratch database, shown on the test display,
// and the messages a user's mouse and keyboard would send it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "grid_db_fixture.h"
#include "support/window/screen.h"
#include "ui/application.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"

namespace gridtest {

// SetUp builds a fresh application, form, query on the scratch connection, data source and grid in
// that order, each attached to the one before; nothing is shown until ShowAndSettle.
class GridWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes = std::make_unique<ui::TMessageBoxScript>();
    app = std::make_unique<ui::TApplication>();
    form = app->CreateForm<ui::TForm>();
    form->SetBounds(30, 30, 520, 360);
    form->SetCaption(L"数据表格");
    query = new core::db::TADOQuery(form);
    query->SetConnection(&scratch.Connection());
    source = new core::db::TDataSource(form);
    source->SetDataSet(query);
    grid = NewGrid();
  }
  void TearDown() override {
    // The application goes before the message box script, the reverse of their creation.
    app.reset();
    boxes.reset();
  }

  // Returns a form-owned grid on the shared source that fills the client area; calling it again
  // does not replace the grid member.
  ui::TDBGrid* NewGrid() {
    auto* g = new ui::TDBGrid(form);
    g->SetParent(form);
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(source);
    return g;
  }

  void Open(const std::u16string& sql) {
    query->SetSQL(sql);
    query->Open();
  }

  void ShowAndSettle(int ms = 300) {
    form->Show();
    SetForegroundWindow(form->Handle());
    Settle(ms);
  }
  // Pumps for at least ms milliseconds, making one pass even for 0 because of the do-while; the
  // unsigned tick subtraction stays right across the counter's wrap.
  void Settle(int ms = 100) {
    const DWORD start = GetTickCount();
    do {
      app->ProcessMessages();
      Sleep(5);
    } while (GetTickCount() - start < static_cast<DWORD>(ms));
  }

  // The middle of a cell of a display row that shows.
  POINT CellPoint(int row, int column) {
    const RECT r = CellRect(row, column);
    // Integer halves: a cell {12, 20, 89, 37} gives (50, 28).
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  RECT CellRect(int row, int column);

  void Click(POINT p, WPARAM keys = 0) {
    const LPARAM at = MAKELPARAM(p.x, p.y);
    // The press carries MK_LBUTTON plus any extra flags such as MK_CONTROL, the release only the
    // extra flags.
    SendMessageW(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageW(grid->Handle(), WM_LBUTTONUP, keys, at);
  }
  // A key with Ctrl and/or Shift held as the keyboard state reports it.
  void Key(HWND window, WORD key, bool ctrl = false, bool shift = false) {
    BYTE state[256];
    GetKeyboardState(state);
    const BYTE saved[2] = {state[VK_CONTROL], state[VK_SHIFT]};
    // 0x80 marks a key as held; only these two bytes change, and both are put back after the
    // messages.
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    // lParam 1 is a single repeat; 0xC0000001 adds the previous-state and transition bits that a
    // release carries.
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_KEYUP, key, 0xC0000001);
    state[VK_CONTROL] = saved[0];
    state[VK_SHIFT] = saved[1];
    SetKeyboardState(state);
  }

  COLORREF ScreenPixel(int x, int y) { return testing_window::ScreenPixel(grid->Handle(), x, y); }

  // Declared first, so it is built before and destroyed after every other member.
  TScratchDatabase scratch;
  std::unique_ptr<ui::TMessageBoxScript> boxes;
  std::unique_ptr<ui::TApplication> app;
  ui::TForm* form = nullptr;
  core::db::TADOQuery* query = nullptr;
  core::db::TDataSource* source = nullptr;
  ui::TDBGrid* grid = nullptr;
};

using testing_window::SaveWindowBitmap;

}  // namespace gridtest
