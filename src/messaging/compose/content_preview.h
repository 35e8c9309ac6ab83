// TfrmContentPreview ("预览拆分短信内容"): the message parts of one operator
// at a time, the first eight in Memo1..Memo8 and a hint when there are more.
#pragma once

#include <array>

#include "core/messaging/split.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace messaging {

class TfrmContentPreview : public ui::TForm {
  SMS_CLASS(TfrmContentPreview, ui::TForm)
 public:
  explicit TfrmContentPreview(base::TComponent* owner);
  ~TfrmContentPreview() override;

  ui::TRadioGroup* rdgMobileType;  // "中国移动手机", "中国联通手机", "中国电信手机", "小灵通"
  std::array<ui::TMemo*, 8> Memos{};  // Memo1..Memo8
  ui::TMemo *Memo1, *Memo2, *Memo3, *Memo4, *Memo5, *Memo6, *Memo7, *Memo8;
  ui::TLabel* lblHint;
  ui::TButton* btnOk;      // "继续发送"
  ui::TButton* btnCancel;  // "取消发送"

  // The compose page's lists, not owned.
  std::array<const core::messaging::TPartList*, core::messaging::kOperatorCount> PartLists{};

  void ShowParts();
  void rdgMobileTypeClick(base::TComponent* Sender);
};

extern TfrmContentPreview* frmContentPreview;

// The compose page's viewer: the preview made once, "确定" and no cancel,
// the page's lists shown; returns the modal result.
int ShowContentPreview(const core::messaging::TPartLists& lists);

}  // namespace messaging
