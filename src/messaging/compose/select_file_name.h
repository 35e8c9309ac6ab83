// TfrmSelectFileName ("导入文件"): the two-step spreadsheet picker. Step 1
// lists the workbook's sheets and previews the first rows of the chosen one
// (with or without a title row); step 2 picks the number column (and, for
// the spreadsheet-message page, the text and schedule columns). The picker
// owns the opened workbook and releases it on every way out.
#pragma once

#include <memory>
#include <string>

#include "core/workbook/workbook.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/list_view.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace messaging {

class TfrmSelectFileName : public ui::TForm {
  SMS_CLASS(TfrmSelectFileName, ui::TForm)
 public:
  TfrmSelectFileName(base::TComponent* owner, core::workbook::IWorkbookFiles& files);
  ~TfrmSelectFileName() override;

  ui::TLabel* Label2;  // "Excel 的文件格式"
  ui::TPanel* Panel5;  // step 1
  ui::TLabel* Label1;  // "选择要导入的表单："
  ui::TListBox* ChkListBox_1;
  ui::TCheckBox* chk_titleset;  // "设定第一行为标题行"
  ui::TPanel* Panel6;
  ui::TListView* lv_1;
  ui::TPanel* Panel7;  // step 2
  ui::TLabel* lbl_1;   // "手机（小灵通）号码："
  ui::TComboBox* cbb_1;
  ui::TLabel* lbl_2;  // "短信内容："
  ui::TComboBox* cbb_2;
  ui::TCheckBox* chk_settime;  // "导入定时时间："
  ui::TComboBox* cbb_3;
  ui::TButton* Button2;  // "上一步(&B)"
  ui::TButton* Button3;  // "下一步(&N)" / "完成(&F)"
  ui::TButton* Button4;  // "取消(&C)"

  int WizardStep = 0;

  // Opens the file; false after the "打开文件失败！" box, which names the
  // file and the reason (the caller then frees the picker without showing it).
  bool OpenWorkbook(const std::wstring& FileName);
  // The open workbook with the chosen sheet active; nullptr once released.
  core::workbook::IWorkbook* Workbook() const { return FWorkbook.get(); }
  void ReleaseWorkbook() { FWorkbook.reset(); }

  void ShowSheetPreview(int SheetIndex);
  void FillColumnCombos(int ColCount);
  void ChkListBox_11Click(base::TComponent* Sender);
  void chk_titlesetClick(base::TComponent* Sender);
  void chk_settimeClick(base::TComponent* Sender);
  void Button2Click(base::TComponent* Sender);
  void Button3Click(base::TComponent* Sender);
  void Button4Click(base::TComponent* Sender);

 private:
  int SelectedSheet();
  void ClearPreview();
  core::workbook::IWorkbookFiles& FFiles;
  std::unique_ptr<core::workbook::IWorkbook> FWorkbook;
};

}  // namespace messaging
