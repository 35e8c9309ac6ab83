// TAboutBox ("关于..."): the program's picture ("about.jpg" beside the
// program when there is one, the program's icon otherwise), its name and
// version, and the copyright and contact phone of "version.dat".
#pragma once

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TAboutBox : public ui::TForm {
  SMS_CLASS(TAboutBox, ui::TForm)
 public:
  explicit TAboutBox(base::TComponent* owner);

  ui::TPanel* Panel1;
  ui::TImage* ProgramIcon;
  ui::TLabel* ProductName;
  ui::TLabel* Version;
  ui::TLabel* Copyright;
  ui::TLabel* Phone;
  ui::TButton* OKButton;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);

  // True when the picture came from "about.jpg".
  bool PictureFromFile() const { return pictureFromFile_; }

 private:
  void DrawProgramIcon();
  bool pictureFromFile_ = false;
};

}  // namespace mainwindow
