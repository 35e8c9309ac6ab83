// The filter strip the sent history and the message store share: 开始日期,
// 终止日期, 短信关键字 and 查询 on a panel at the top of its parent, and
// the day both pages start their range from.
#pragma once

#include "base/text/datetime.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"

namespace messaging {

struct TFilterStrip {
  ui::TPanel* pnlFilter = nullptr;
  ui::TLabel* lblStart = nullptr;
  ui::TDateTimePicker* datStartTime = nullptr;
  ui::TLabel* lblEnd = nullptr;
  ui::TDateTimePicker* datEndTime = nullptr;
  ui::TLabel* lblContent = nullptr;
  ui::TEdit* edtContent = nullptr;
  ui::TButton* btnQuery = nullptr;
};

// The strip, aligned to the top of `parent`; its controls belong to `owner`
// under the names above.
TFilterStrip MakeFilterStrip(ui::TWinControl* parent, base::TComponent* owner);

// The same controls handed to a page that names its members alike.
template <class Page>
void BuildFilterStrip(Page& page, ui::TWinControl* parent) {
  const TFilterStrip s = MakeFilterStrip(parent, &page);
  page.pnlFilter = s.pnlFilter;
  page.lblStart = s.lblStart;
  page.datStartTime = s.datStartTime;
  page.lblEnd = s.lblEnd;
  page.datEndTime = s.datEndTime;
  page.lblContent = s.lblContent;
  page.edtContent = s.edtContent;
  page.btnQuery = s.btnQuery;
}

// Midnight of the clock's day (the clock seam's, so tests fix it).
base::text::TDateTime Today();

}  // namespace messaging
