// TfrmNumberDomain ("号段归属设置"): the three carrier prefix lists. 保存配置
// checks them (comma-separated 3-digit numbers) and closes only when they
// are right; the main window's 号码归属设置 stores them.
#pragma once

#include "core/settings/prefix_lists.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmNumberDomain : public ui::TForm {
  SMS_CLASS(TfrmNumberDomain, ui::TForm)
 public:
  explicit TfrmNumberDomain(base::TComponent* owner);
  ~TfrmNumberDomain() override;

  ui::TLabel* lblChinaMobile;
  ui::TMemo* memChinaMobile;
  ui::TLabel* lblChinaUnicom;
  ui::TMemo* memChinaUnicom;
  ui::TLabel* lblChinaTelecom;
  ui::TMemo* memChinaTelecom;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;

  void ShowLists(const core::settings::TPrefixLists& lists);
  // After OK: the checked lists in their stored form.
  const core::settings::TPrefixLists& CheckedLists() const { return checked_; }

  void btnOkClick(base::TComponent* Sender);

 private:
  core::settings::TPrefixLists checked_;
};

// Made by the main window's 号码归属设置 on first use.
extern TfrmNumberDomain* frmNumberDomain;

}  // namespace mainwindow
