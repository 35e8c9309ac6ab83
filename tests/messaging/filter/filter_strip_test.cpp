// The filter strip of the two history pages: 开始日期, 终止日期, 短信关键字
// and 查询 from left to right on a panel at the top of its parent, owned by
// the page under the names the pages use, and "today" from the clock seam.
#include "messaging/filter_strip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/controls/ext_ctrls.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"
#include "ui/seams/clock.h"

namespace messaging {
namespace {

// A page with the members the strip fills.
class StripPage : public ui::TForm {
 public:
  using ui::TForm::TForm;
  ui::TPanel* pnlFilter = nullptr;
  ui::TLabel* lblStart = nullptr;
  ui::TDateTimePicker* datStartTime = nullptr;
  ui::TLabel* lblEnd = nullptr;
  ui::TDateTimePicker* datEndTime = nullptr;
  ui::TLabel* lblContent = nullptr;
  ui::TEdit* edtContent = nullptr;
  ui::TButton* btnQuery = nullptr;
};

using FilterStripTest = ui::testing::FrameworkTest;

TEST_F(FilterStripTest, TheStripSitsOnTopOfItsParentWithItsControlsInOrder) {
  std::unique_ptr<StripPage> page(new StripPage(nullptr));
  page->SetBounds(0, 0, 800, 400);
  auto* right = new ui::TPanel(page.get());
  right->SetParent(page.get());
  right->SetAlign(ui::TAlign::alClient);
  BuildFilterStrip(*page, right);

  ASSERT_NE(page->pnlFilter, nullptr);
  EXPECT_EQ(page->pnlFilter->Parent(), right);
  EXPECT_EQ(page->pnlFilter->Align(), ui::TAlign::alTop);
  EXPECT_EQ(page->FindComponent(L"pnlFilter"), page->pnlFilter);

  const struct {
    ui::TControl* control;
    const wchar_t* name;
    const wchar_t* caption;  // nullptr: none shown
  } controls[] = {
      {page->lblStart, L"lblStart", L"开始日期"},     {page->datStartTime, L"datStartTime", nullptr},
      {page->lblEnd, L"lblEnd", L"终止日期"},         {page->datEndTime, L"datEndTime", nullptr},
      {page->lblContent, L"lblContent", L"短信关键字"}, {page->edtContent, L"edtContent", nullptr},
      {page->btnQuery, L"btnQuery", L"查询"},
  };
  int left = -1;
  for (const auto& c : controls) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(c.control->Parent(), page->pnlFilter);
    EXPECT_EQ(page->FindComponent(c.name), c.control) << "owned by the page under its name";
    if (c.caption) {
      EXPECT_EQ(c.control->Caption(), c.caption);
    }
    EXPECT_GT(c.control->Left(), left) << "left to right";
    left = c.control->Left();
  }
}

TEST_F(FilterStripTest, TodayIsMidnightOfTheClocksDay) {
  ui::TClockOverride clock({2026, 3, 10, 0, 0, 0, 0});
  const base::text::TDateTime midnight = base::text::EncodeDateTime({2026, 3, 10, 0, 0, 0, 0});
  EXPECT_EQ(Today(), midnight);
  clock.Set({2026, 3, 10, 23, 59, 59, 999});
  EXPECT_EQ(Today(), midnight);
  clock.Set({2024, 2, 29, 12, 0, 0, 0});
  EXPECT_EQ(Today(), base::text::EncodeDateTime({2024, 2, 29, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace messaging
