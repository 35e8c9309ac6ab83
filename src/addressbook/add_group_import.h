// TfrmAddGroupImport ("地址簿组导入"): the address-book groups with check
// boxes; the compose page adds the mobiles of the checked groups.
#pragma once

#include <vector>

#include "core/db/query.h"
#include "ui/controls/buttons.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace addressbook {

class TfrmAddGroupImport : public ui::TForm {
  SMS_CLASS(TfrmAddGroupImport, ui::TForm)
 public:
  explicit TfrmAddGroupImport(base::TComponent* owner);

  ui::TCheckListBox* chkAddressGroup;
  ui::TListBox* lstAddGroupID;  // the ids as text, same index, behind the list
  ui::TSpeedButton* btnXor;
  ui::TSpeedButton* btnNo;
  ui::TSpeedButton* btnAll;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;
  core::db::TADOQuery* qryTool;

  void FormCreate(base::TComponent* Sender);
  void btnAllClick(base::TComponent* Sender);
  void btnNoClick(base::TComponent* Sender);
  void btnXorClick(base::TComponent* Sender);
  // The ids of the checked groups, in list order.
  std::vector<int> CheckedGroupIds() const;
};

}  // namespace addressbook
