// TfrmViewManager ("视图定义"): creates a view or changes one. It lists the
// columns of the layout being edited with a check mark for visibility and
// moves them up and down; saving writes the layout file of the view.
#pragma once

#include <string>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"

namespace addressbook {

// The address grid's design columns (field, title, width, centred titles).
void AddDesignColumns(dbgrid::TDBGridColumns& columns);

class TfrmViewManager : public ui::TForm {
  SMS_CLASS(TfrmViewManager, ui::TForm)
 public:
  explicit TfrmViewManager(base::TComponent* owner);

  ui::TLabel* lblViewName;
  ui::TEdit* edtViewName;
  ui::TComboBox* cbbViewName;
  ui::TButton* btnNewPost;
  ui::TLabel* lblFields;
  ui::TCheckListBox* chkField;
  ui::TButton* btnUp;
  ui::TButton* btnDown;
  ui::TDBGrid* grdAddress;
  core::db::TADOQuery* qryAddress;
  core::db::TDataSource* dsAddress;

  // The settings folder the view files live in.
  std::u16string IniDir;
  // Names already in use (the chooser's items), for refusing a new name.
  std::vector<std::u16string> KnownViews;

  // Loads a layout file into the editor's grid and refills the list. False
  // when the file is missing or unreadable: the grid keeps what it had and
  // nothing can be saved under that name until a load succeeds.
  bool LoadView(const std::u16string& fileName);
  void FillFieldList();
  // The view whose layout the editor holds (empty: none).
  const std::u16string& LoadedView() const { return loadedView_; }
  void SetLoadedView(std::u16string name) { loadedView_ = std::move(name); }
  // The name saved by the last OK.
  const std::u16string& SavedName() const { return savedName_; }

  void FormCreate(base::TComponent* Sender);
  void btnUpClick(base::TComponent* Sender);
  void btnDownClick(base::TComponent* Sender);
  void chkFieldClick(base::TComponent* Sender);
  void btnNewPostClick(base::TComponent* Sender);
  void cbbViewNameChange(base::TComponent* Sender);

  bool NewMode() const { return edtViewName->Visible(); }

 private:
  void MoveLine(int step);
  std::u16string loadedView_;
  std::u16string savedName_;
};

}  // namespace addressbook
