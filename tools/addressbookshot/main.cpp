// Demo data for pictures of the address book: a few groups, contacts and two
// user-defined fields in a program folder of its own (ini/ and database/
// beside bin/, made afresh), then the page, or the new-contact dialog.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "addressbook/address_manage.h"
#include "addressbook/new_customer.h"
#include "core/db/data_module.h"
#include "core/db/schema.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"

namespace {

// Six contacts, all in group 4 and two also in a second group; membership is one string of
// parenthesised group ids such as '(4)(2)'. The two updates switch on the user-defined fields
// txtuserdef2 and txtuserdef5 with their captions, and the contact rows then fill exactly those
// two columns. One row has a NULL birthday and one an empty txtuserdef2.
constexpr char16_t kDemo[] = uR"sql(
INSERT INTO customergroup VALUES (1, '家人'), (2, '朋友'), (3, '同事'), (4, 'VIP客户');
UPDATE customeruserdef SET beused = 1, fieldcaption = '微信号' WHERE fieldname = 'txtuserdef2';
UPDATE customeruserdef SET beused = 1, fieldcaption = '会员等级' WHERE fieldname = 'txtuserdef5';
INSERT INTO customer (customergroupid, name, mobile, sex, birthday, fposition, company, address, postcode, txtuserdef2, txtuserdef5) VALUES
 ('(4)', '张伟', '13800138000', '男', '1982-03-14 00:00:00', '经理', '华信贸易有限公司', '北京市朝阳区建国路88号', '100022', 'zhangwei82', '金卡'),
 ('(4)(2)', '李娜', '13912345678', '女', '1990-07-21 00:00:00', '主管', '东方科技', '上海市浦东新区世纪大道100号', '200120', 'lina_sh', '银卡'),
 ('(4)', '王强', '13698765432', '男', '1978-11-02 00:00:00', '总监', '远航物流', '广州市天河区体育西路12号', '510620', 'wq1978', '金卡'),
 ('(4)', '刘洋', '15012349876', '男', NULL, '采购', '新世纪百货', '深圳市福田区深南大道6008号', '518040', '', '普通'),
 ('(4)(3)', '陈静', '13556781234', '女', '1988-05-09 00:00:00', '会计', '华信贸易有限公司', '北京市朝阳区建国路88号', '100022', 'chenjing', '银卡'),
 ('(4)', '赵敏', '15987654321', '女', '1995-01-30 00:00:00', '销售', '万达商贸', '杭州市西湖区文三路90号', '310012', 'zhaomin95', '普通');
)sql";

}  // namespace

// The folder above the program's own is rebuilt each run: ini/ and database/ are removed, made
// again and given a fresh delivered database before the data module is created on it. A command
// line that contains "dialog" shows the new-contact dialog; any other shows the address book page.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR cmd, int) {
  namespace fs = std::filesystem;
  const fs::path root = shared::ProgramPath(u"..");
  std::error_code ignored;
  // The error codes are ignored so that a first run, with neither folder there yet, goes on.
  fs::remove_all(root / "ini", ignored);
  fs::remove_all(root / "database", ignored);
  fs::create_directories(root / "ini");
  fs::create_directories(root / "database");
  core::db::CreateDeliveredDatabase((root / "database" / "data.mdb").u16string());
  core::gParam.ChinaMobileList = u"134,135,136,137,138,139,150,151,158,159";
  ui::TApplication app;
  auto data = std::make_unique<core::db::TdmData>(nullptr, shared::ProgramDir());
  // The global points at the module for the life of the forms and is cleared after Run, before the
  // unique_ptr frees the module.
  core::db::dmData = data.get();
  data->conData->ExecuteScript(kDemo);
  if (std::wstring(cmd).find(L"dialog") == std::wstring::npos) {
    auto* page = app.CreateForm<addressbook::TfrmAddressManage>();
    page->SetBounds(10, 10, 980, 600);
    page->Show();
  } else {
    auto* dialog = app.CreateForm<addressbook::TfrmNewcustomer>();
    dialog->Position = ui::TPosition::poDesigned;
    dialog->lblGroupName->SetCaption(L"VIP客户");
    // Tag 4 pairs the caption with group id 4, the group of the same name in the demo rows.
    dialog->lblGroupName->Tag = 4;
    dialog->SetAddMode(true);
    dialog->edtName->SetText(L"孙丽");
    dialog->edtMobile->SetText(L"13712345678");
    dialog->cbbSex->SetItemIndex(1);
    dialog->edtcompany->SetText(L"东方科技");
    dialog->SetBounds(10, 10, dialog->Width(), dialog->Height());
    dialog->Show();
    // Indexes 1 and 4 line up with txtuserdef2 and txtuserdef5, the two fields the demo script
    // switches on; these edits are filled only after Show.
    dialog->UserDefEdits[1]->SetText(L"sunli_88");
    dialog->UserDefEdits[4]->SetText(L"普通");
  }
  app.Run();
  core::db::dmData = nullptr;
  return 0;
}
