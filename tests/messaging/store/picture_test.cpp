// The page as a person sees it: folders (a user folder among the built-in
// ones), received and sent messages with the number list, saved as
// store-page.bmp in the test's working directory for the docs picture.
#include "store_fixture.h"  // winsock2 before windows.h

#include <fstream>

#include "support/window/message_pump.h"
#include "support/window/screen.h"

namespace testing_store {
namespace {

TEST_F(StoreTest, ThePageWithFoldersAndMessagesIsSavedAsAPicture) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, '客户回复', 1), "
       u"(11, '重要通知', 1)");
  Seed({{u"demo", 1, u"您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！", u"2026-03-10 09:12:00", u"接收",
         u"13812345678"},
        {u"demo", 1, u"收到，谢谢", u"2026-03-09 16:40:00", u"接收", u"13987654321", 1, u"", 1},
        {u"demo", 1, u"请问还有大床房吗？周末两晚，两个人。", u"2026-03-08 11:05:00", u"接收", u"13700001111", 1,
         u"", 1},
        {u"demo", 1, u"订单已改到下周一，麻烦帮我留靠窗的房间，多谢", u"2026-03-07 20:30:00", u"接收", u"15011112222",
         1, u"", 1}});
  main_->SetBounds(0, 0, 1100, 640);
  main_->SetWindowState(ui::TWindowState::wsNormal);
  Open();
  main_->pnlGonggao->Hide();
  testing_window::PumpFor(300);
  EXPECT_EQ(page_->qryHistory->RecordCount(), 4);
  testing_window::SaveWindowBitmap(main_->Handle(), "store-page.bmp");
  std::ifstream saved("store-page.bmp", std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long long>(saved.tellg()), 100000);
}

}  // namespace
}  // namespace testing_store
