// The message store page in-process: a main window (offline, logged in as
// demo) with the page opened through its action, and helpers to seed and
// read the message and folder tables.
#pragma once

#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <memory>
#include <string>
#include <vector>

#include "core/db/query.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "ui/seams/clock.h"

namespace testing_store {

struct SeedRow {
  std::u16string loginid;
  int folder;
  std::u16string text;
  std::u16string sendtime;  // empty: null
  std::u16string type = u"接收";
  std::u16string sendlist = u"13800000001";
  int listcount = 1;
  std::u16string schetime = u"";
  int read = 0;
  std::u16string committime = u"";  // empty: the send time
};

class StoreTest : public testing_program::ProgramFolderTest {
 protected:
  StoreTest();
  ~StoreTest() override;

  // Seeds rows (before or after the page is open).
  void Seed(const std::vector<SeedRow>& rows);
  void Exec(const std::u16string& sql);
  // Opens the page through the main window's action.
  messaging::TfrmRecSMSHistory* Open();
  int Count(const std::u16string& where);
  std::vector<std::u16string> Texts(const std::u16string& where);
  // The node of the folder with this id, nullptr when none.
  ui::TTreeNode* FolderNode(int id);
  void Choose(ui::TTreeNode* node);
  // Marks the listed rows whose text is one of these.
  void Mark(const std::vector<std::u16string>& texts);
  // Moves the current row to the one with this text.
  void GoTo(const std::u16string& text);

  // "Today" is 2026-03-10: the page lists 2026-03-03 to 2026-03-10.
  ui::TClockOverride clock_{{2026, 3, 10, 12, 0, 0, 0}};
  mainwindow::TfrmMainForm* main_ = nullptr;
  messaging::TfrmRecSMSHistory* page_ = nullptr;
};

}  // namespace testing_store
