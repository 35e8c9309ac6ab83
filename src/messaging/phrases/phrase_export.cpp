// The export menu: the empty import layout, the phrases of the selected type,
// every phrase.
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/phrases/phrase_store.h"
#include "messaging/phrases/phrase_manage.h"
#include "shared/routines/export_query.h"
#include "shared/routines/message_boxes.h"

namespace messaging {

void TfrmPhraseManage::btnExportClick(base::TComponent*) {
  // The menu opens at the mouse pointer's screen position.
  POINT p{};
  ::GetCursorPos(&p);
  pmExport->Popup(p.x, p.y);
}

void TfrmPhraseManage::RunExport(const std::function<void(core::db::TADOQuery&)>& setUp) {
  try {
    // The success notice appears only when ExportQueryToExcel returns true; qryTool is closed
    // afterwards whether it returned true, false or threw.
    if (shared::ExportQueryToExcel(setUp, *dlgSaveFile, *qryTool)) shared::ShowInfo(L"已经成功导出！");
  } catch (const std::exception& e) {
    shared::ShowError(L"导出失败：" + base::text::WideFromUtf8(e.what()));
  }
  qryTool->Close();
}

void TfrmPhraseManage::miExportNullClick(base::TComponent*) { RunExport(core::phrases::SetTemplateExport); }

void TfrmPhraseManage::miExportTheGroupClick(base::TComponent*) {
  const std::optional<int> id = SelectedTypeId();
  if (!id) {
    shared::ShowWarning(L"您没有选中短语类型！");
    return;
  }
  const std::u16string name = base::text::FromWide(trePhraseType->Selected()->Text());
  // The lambda captures id and name by reference, which holds because RunExport calls it before
  // this method returns.
  RunExport([&](core::db::TADOQuery& q) { core::phrases::SetTypeExport(q, *id, name); });
}

void TfrmPhraseManage::miExportAllClick(base::TComponent*) { RunExport(core::phrases::SetAllExport); }

}  // namespace messaging
