// TfrmsmsMobileLibSelect ("号码库选择"): the groups of the service's number
// library as a tree, up to 50 sample numbers of the clicked group (masked),
// and how many numbers to take. OK needs a selected group and a count from 1
// to the group's size.
#pragma once

#include <string>
#include <vector>

#include "core/messaging/compose_dialogs.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"
#include "ui/forms.h"

namespace messaging {

class TfrmsmsMobileLibSelect : public ui::TForm {
  SMS_CLASS(TfrmsmsMobileLibSelect, ui::TForm)
 public:
  explicit TfrmsmsMobileLibSelect(base::TComponent* owner);
  ~TfrmsmsMobileLibSelect() override;

  ui::TLabel* Label1;  // "号码库列表"
  ui::TTreeView* tvMobileLib;
  ui::TLabel* Label2;  // "号码列表（少量例子）"
  ui::TListBox* lstMobile;
  ui::TLabel* Label3;  // "选用号码个数："
  ui::TEdit* edtSelectCount;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;

  std::wstring GroupId;
  int Count = 0;

  // The tree from a GetMobileGroups reply (element 0 is a header); the
  // records are owned by the form.
  void BuildTree(const std::vector<std::wstring>& reply);
  const core::messaging::TMobileLibGroup* SelectedGroup() const;
  void tvMobileLibClick(base::TComponent* Sender);
  void btnOkClick(base::TComponent* Sender);

 private:
  std::vector<core::messaging::TMobileLibGroup> FGroups;
};

extern TfrmsmsMobileLibSelect* frmsmsMobileLibSelect;

}  // namespace messaging
