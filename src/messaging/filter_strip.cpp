/*
 * Builds the shared filter strip as a 34-pixel panel docked at the top of its parent. Each label
 * is followed on its right by its picker or edit box at fixed positions, with the query button
 * last. Also gives today's date at midnight from the clock.
 */
#include "messaging/filter_strip.h"

#include "ui/child_control.h"
#include "ui/seams/clock.h"

namespace messaging {

TFilterStrip MakeFilterStrip(ui::TWinControl* parent, base::TComponent* owner) {
  TFilterStrip s;
  s.pnlFilter = ui::NewChild<ui::TPanel>(parent, L"pnlFilter", owner);
  s.pnlFilter->SetAlign(ui::TAlign::alTop);
  s.pnlFilter->SetHeight(34);
  s.pnlFilter->SetCaption(L"");
  s.lblStart = ui::NewChild<ui::TLabel>(s.pnlFilter, L"lblStart", {8, 10, 56, 16}, L"开始日期", owner);
  s.datStartTime = ui::NewChild<ui::TDateTimePicker>(s.pnlFilter, L"datStartTime", {66, 6, 100, 22}, {}, owner);
  s.lblEnd = ui::NewChild<ui::TLabel>(s.pnlFilter, L"lblEnd", {176, 10, 56, 16}, L"终止日期", owner);
  s.datEndTime = ui::NewChild<ui::TDateTimePicker>(s.pnlFilter, L"datEndTime", {234, 6, 100, 22}, {}, owner);
  s.lblContent = ui::NewChild<ui::TLabel>(s.pnlFilter, L"lblContent", {344, 10, 70, 16}, L"短信关键字", owner);
  s.edtContent = ui::NewChild<ui::TEdit>(s.pnlFilter, L"edtContent", {416, 6, 140, 22}, {}, owner);
  s.btnQuery = ui::NewChild<ui::TButton>(s.pnlFilter, L"btnQuery", {564, 5, 64, 24}, L"查询", owner);
  return s;
}

// Hour, minute, second and millisecond are zeroed, so subtracting whole days, as the history page
// does with 7, still gives a midnight.
base::text::TDateTime Today() {
  const ui::TClockTime t = ui::Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, 0, 0, 0, 0});
}

}  // namespace messaging
