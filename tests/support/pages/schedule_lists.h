// The "send at" controls both send pages show: the date picker, the hour and
// the minute lists inside pnlScheDule, the hour "00" to "23" and the minute
// "00", "05", ... "55", each starting on its first item.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"

namespace testing_pages {

inline std::vector<std::wstring> ItemsOf(const ui::TComboBox& box) {
  std::vector<std::wstring> items;
  for (int i = 0; i < box.Count(); ++i) items.push_back(box.Item(i));
  return items;
}

inline void ExpectScheduleLists(ui::TPanel* panel, ui::TDateTimePicker* date, ui::TComboBox* hour,
                                ui::TComboBox* minute) {
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(date, nullptr);
  ASSERT_NE(hour, nullptr);
  ASSERT_NE(minute, nullptr);
  EXPECT_EQ(panel->Name(), L"pnlScheDule");
  const struct {
    ui::TControl* control;
    const wchar_t* name;
  } children[] = {{date, L"datScheDate"}, {hour, L"cbbHour"}, {minute, L"cbbMin"}};
  for (const auto& c : children) {
    EXPECT_EQ(c.control->Name(), c.name);
    EXPECT_EQ(c.control->Parent(), panel) << "in pnlScheDule: " << c.name;
  }
  EXPECT_EQ(ItemsOf(*hour), (std::vector<std::wstring>{L"00", L"01", L"02", L"03", L"04", L"05", L"06", L"07",
                                                        L"08", L"09", L"10", L"11", L"12", L"13", L"14", L"15",
                                                        L"16", L"17", L"18", L"19", L"20", L"21", L"22", L"23"}));
  EXPECT_EQ(ItemsOf(*minute), (std::vector<std::wstring>{L"00", L"05", L"10", L"15", L"20", L"25", L"30", L"35",
                                                          L"40", L"45", L"50", L"55"}));
  EXPECT_EQ(hour->ItemIndex(), 0);
  EXPECT_EQ(minute->ItemIndex(), 0);
}

}  // namespace testing_pages
