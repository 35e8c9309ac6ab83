// The phrases of the selected type: new, modify, delete, select all, the
// cell painting and the picker's double-click.
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "base/text/wide.h"
#include "messaging/phrases/phrase_manage.h"
#include "shared/routines/message_boxes.h"
#include "ui/graphics/canvas.h"

namespace messaging {

using base::text::FromWide;
using base::text::ToWide;

namespace {

// What the phrase dialog lets a person type.
constexpr int kTypedPhraseLength = 70;

// True when the text, converted back from wide and stripped of blanks, has nothing left, so an
// answer of only spaces is treated like an empty one.
bool Blank(const std::wstring& text) { return base::text::TrimBlanks(FromWide(text)).empty(); }

}  // namespace

// A phrase to act on exists only when the query is open, holds rows and is not positioned past its
// last row; Modify and Delete stop without it.
bool TfrmPhraseManage::HasCurrentPhrase() const {
  return qryPhrase->Active() && !qryPhrase->IsEmpty() && !qryPhrase->Eof();
}

// Unlike HasCurrentPhrase this does not test Eof, so any open query with rows yields the text
// under its cursor.
std::optional<std::wstring> TfrmPhraseManage::CurrentPhrase() const {
  if (!qryPhrase->Active() || qryPhrase->IsEmpty()) return std::nullopt;
  return ToWide(qryPhrase->FieldByName(u"phrasetext").AsString());
}

void TfrmPhraseManage::btnNewClick(base::TComponent*) {
  const std::optional<int> id = SelectedTypeId();
  // The new row is appended to qryPhrase itself and tagged with the selected type's id, so both a
  // type other than the root and an open query are needed.
  if (!id || !qryPhrase->Active()) return;
  const std::wstring text = AskPhrase(L"新增短语", L"请输入新增短语内容：", L"", kTypedPhraseLength);
  if (Blank(text)) return;
  try {
    qryPhrase->Append();
    qryPhrase->FieldByName(u"phrasetypeid").SetAsInteger(*id);
    qryPhrase->FieldByName(u"phrasetext").SetAsString(FromWide(text));
    qryPhrase->Post();
  } catch (const std::exception& e) {
    // A failed Post can leave the dataset in insert mode; cancelling only in that state drops the
    // half-made row, so the grid shows the stored rows again.
    if (qryPhrase->State() == core::db::TDataSetState::dsInsert) qryPhrase->Cancel();
    shared::ShowError(L"新增短语失败：" + base::text::WideFromUtf8(e.what()));
  }
}

void TfrmPhraseManage::btnModifyClick(base::TComponent*) {
  if (!HasCurrentPhrase()) return;
  const std::wstring stored = ToWide(qryPhrase->FieldByName(u"phrasetext").AsString());
  // Cancel gives the empty text: the phrase stays as it is.
  const std::wstring text = AskPhrase(L"编辑短语", L"请在下面编辑短语内容：", stored, kTypedPhraseLength);
  // A blank or unchanged answer stops here, so no Edit and Post happen for it.
  if (Blank(text) || text == stored) return;
  try {
    qryPhrase->Edit();
    qryPhrase->FieldByName(u"phrasetext").SetAsString(FromWide(text));
    qryPhrase->Post();
  } catch (const std::exception& e) {
    if (qryPhrase->State() == core::db::TDataSetState::dsEdit) qryPhrase->Cancel();
    shared::ShowError(L"修改短语失败：" + base::text::WideFromUtf8(e.what()));
  }
}

void TfrmPhraseManage::btnDeleteClick(base::TComponent*) {
  if (!HasCurrentPhrase()) return;
  if (shared::ShowConfirm(L"真的要删除这句短语吗？") != 6) return;
  // The marked rows; the current one when none is marked.
  std::vector<core::db::TBookmark> rows = grdPhrase->SelectedRows().All();
  if (rows.empty()) rows.push_back(qryPhrase->GetBookmark());
  try {
    grdPhrase->SelectedRows().Clear();
    qryPhrase->DeleteRows(rows);
  } catch (const std::exception& e) {
    shared::ShowError(L"删除短语失败：" + base::text::WideFromUtf8(e.what()));
    // After a failed delete the marks are already gone, and reloading shows the rows the table
    // still holds.
    LoadPhrases();
  }
}

void TfrmPhraseManage::grdPhraseKeyDown(base::TComponent*, WORD& Key, ui::TShiftState Shift) {
  // The mask keeps the Ctrl, Shift and Alt bits and must equal Ctrl alone, so Ctrl+Shift+A and
  // Alt+Ctrl+A pass through untouched.
  if (Key != 'A' || (Shift & (ui::ssCtrl | ui::ssShift | ui::ssAlt)) != ui::ssCtrl || !qryPhrase->Active()) return;
  // Controls are switched off while every row is marked and the cursor returns to the first row,
  // so the grid repaints once; Key = 0 keeps the grid from handling the key itself.
  qryPhrase->DisableControls();
  grdPhrase->SelectedRows().SelectAll();
  qryPhrase->First();
  qryPhrase->EnableControls();
  Key = 0;
}

void TfrmPhraseManage::grdPhraseDrawColumnCell(base::TComponent*, const RECT& Rect, int, dbgrid::TColumn& Column,
                                               ui::TGridDrawState) {
  ui::TCanvas& canvas = grdPhrase->Canvas();
  // The cell is filled with the canvas's current brush, then the text is drawn transparently with
  // word wrap and without '&' prefix handling, so long phrases wrap inside the cell's rectangle.
  canvas.FillRect(Rect);
  RECT box = Rect;
  SetBkMode(canvas.Handle(), TRANSPARENT);
  canvas.DrawText(box, grdPhrase->RowText(Column.FieldName), DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

void TfrmPhraseManage::grdPhraseDblClick(base::TComponent*) {
  // Only in the picker is pnlShowModal visible; there a double-click clicks btnSelect, whose
  // ModalResult of mrOk ends the modal run.
  if (pnlShowModal->Visible()) btnSelect->Click();
}

}  // namespace messaging
