// The data grid over 100,000 rows on a skinned form: the skin's panels lie
// over the grid's own scroll bars and hand presses, wheel turns and keys on
// to the grid, so that the same input leaves the grid on the same top row,
// the same record and the same column offset as without the skin.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/db/connection.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "support/window/message_pump.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/data/dbgrid/grid_db_fixture.h"

namespace {

using testing_window::PumpFor;

constexpr int kRows = 100000;

// Where the grid stands after a step of input.
struct TGridPlace {
  int top = -1;
  int record = -1;
  int horz = -1;
  bool operator==(const TGridPlace&) const = default;
};

void PrintTo(const TGridPlace& p, std::ostream* os) {
  *os << "{top " << p.top << ", record " << p.record << ", horz " << p.horz << "}";
}

class GridScrollSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  static void SetUpTestSuite() {
    database_ = new gridtest::TScratchDatabase();
    database_->AddCustomers(kRows);
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }

  void DropForm() override { CloseForm(); }

  // A form filled by a grid over every customer, skinned or not.
  void ShowGrid(bool skinned) {
    connection_ = std::make_unique<core::db::TADOConnection>(nullptr);
    connection_->Open(database_->File(u"data.mdb"));
    NewForm(40, 40, 420, 330, L"客户");
    query_ = new core::db::TADOQuery(form_.get());
    query_->SetConnection(connection_.get());
    auto* source = new core::db::TDataSource(form_.get());
    source->SetDataSet(query_);
    grid_ = new ui::TDBGrid(form_.get());
    grid_->SetParent(form_.get());
    grid_->SetAlign(ui::TAlign::alClient);
    grid_->SetDataSource(source);
    query_->SetSQL(u"select * from customer order by customerid");
    query_->Open();
    ASSERT_EQ(query_->RecordCount(), kRows);
    if (skinned) {
      const skingen::TPalette& palette = skingen::SkinPalettes().front();
      LoadSkinFile(palette.fileName, skingen::BuildSkinFile(palette));
      if (HasFatalFailure()) return;
      ShowSkinned(250);
    } else {
      form_->Show();
      SetForegroundWindow(form_->Handle());
      PumpFor(250);
    }
  }
  void CloseForm() {
    form_.reset();
    data_.reset();
    connection_.reset();
    grid_ = nullptr;
    query_ = nullptr;
  }
  skin::TSkinScrollbar* GridSkin() const {
    return FormSkin() ? base::As<skin::TSkinScrollbar>(SkinOf(grid_)) : nullptr;
  }
  TGridPlace Place() const { return {grid_->TopRow(), query_->RecNo(), grid_->HorzOffset()}; }
  RECT Bar(LONG which) const {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(grid_->Handle(), which, &info);
    return info.rcScrollBar;
  }
  // A key, with Ctrl held down around it when `ctrl`.
  static void Key(WORD vk, bool ctrl = false) {
    std::vector<INPUT> in;
    auto add = [&](WORD k, bool up) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = k;
      i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      in.push_back(i);
    };
    if (ctrl) add(VK_CONTROL, false);
    add(vk, false);
    add(vk, true);
    if (ctrl) add(VK_CONTROL, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    PumpFor(150);
  }

  // The same input, step by step, and the grid's place after each step.
  std::vector<TGridPlace> Drive(bool skinned) {
    std::vector<TGridPlace> places;
    ShowGrid(skinned);
    if (HasFatalFailure()) return places;
    if (skinned) {
      skin::TSkinScrollbar* s = GridSkin();
      EXPECT_TRUE(s && s->VertBar && s->VertBar->Shown) << "a panel over the grid's vertical bar";
      EXPECT_TRUE(s && s->HorzBar && s->HorzBar->Shown) << "a panel over the grid's horizontal bar";
    }
    const int a = GetSystemMetrics(SM_CXHSCROLL);
    const RECT v = Bar(OBJID_VSCROLL), h = Bar(OBJID_HSCROLL);
    const int vx = (v.left + v.right) / 2, hy = (h.top + h.bottom) / 2;
    const POINT down{vx, v.bottom - a / 2 - 1}, up{vx, v.top + a / 2};
    const POINT right{h.right - a / 2 - 1, hy}, left{h.left + a / 2, hy};
    for (int i = 0; i < 3; ++i) {
      Click(down);
      places.push_back(Place());
    }
    Click(POINT{vx, v.bottom - a - 3});  // the page after the thumb
    places.push_back(Place());
    Click(up);
    places.push_back(Place());
    Click(right);
    Click(right);
    places.push_back(Place());
    Click(left);
    places.push_back(Place());
    const RECT client = grid_->ClientRect();
    Wheel(grid_->ClientToScreen(POINT{client.right / 2, client.bottom / 2}), 5);
    places.push_back(Place());
    Wheel(grid_->ClientToScreen(POINT{client.right / 2, client.bottom / 2}), -2);
    places.push_back(Place());
    grid_->SetFocus();
    PumpFor(100);
    Key(VK_NEXT);
    Key(VK_NEXT);
    places.push_back(Place());
    Key(VK_DOWN);
    places.push_back(Place());
    Key(VK_END);  // the last column
    places.push_back(Place());
    Key(VK_END, true);  // the last record
    places.push_back(Place());
    Click(up);
    places.push_back(Place());
    Key(VK_HOME, true);
    places.push_back(Place());
    CloseForm();
    return places;
  }

  static gridtest::TScratchDatabase* database_;
  std::unique_ptr<core::db::TADOConnection> connection_;
  core::db::TADOQuery* query_ = nullptr;
  ui::TDBGrid* grid_ = nullptr;
};

gridtest::TScratchDatabase* GridScrollSkinTest::database_ = nullptr;

TEST_F(GridScrollSkinTest, TheSameInputLeavesTheGridAtTheSamePlacesWithAndWithoutTheSkin) {
  const std::vector<TGridPlace> plain = Drive(false);
  const std::vector<TGridPlace> skinned = Drive(true);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(skinned, plain);
  // The input did move the grid: down by the arrow, to the right, to the
  // last record and back to the first.
  EXPECT_GT(plain[2].top, plain[0].top);
  EXPECT_GT(plain[5].horz, 0);
  EXPECT_EQ(plain[12].record, kRows);
  EXPECT_GT(plain[12].top, kRows - 30);
  EXPECT_EQ(plain.back().record, 1);
  EXPECT_EQ(plain.back().top, 0);
}

}  // namespace
