// The notices on the test display, against the stand-in service and a fresh
// database: their bounds, slot reuse, the time-out's missed-call message,
// clicks, and the offline refusal while a notice waits.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "shared/popup/notify_sound.h"
#include "shared/popup/popup_mgr.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "support/window/message_pump.h"

namespace shared {
namespace {

using testing_program::ProgramFolderTest;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// The number is announced on the notice and is expected in both the request body and the sendlist
// column. The text is set as FailRecMessage and must appear in both the request and sendtext.
constexpr wchar_t kNumber[] = L"13800138000";
constexpr char16_t kMissedText[] = u"您好，刚才未能接听您的电话，稍后回复。";

class PopupTest : public ProgramFolderTest {
 protected:
  // Sets up logging under the test root, the web interface, a data module on the program folder,
  // an online logged-in account and the carrier lists. The popup manager is created last, after
  // everything a notice uses.
  PopupTest() {
    core::gLogMgr = std::make_unique<core::TLogMgr>(10, root_ / "Log");
    gWebInterFace = std::make_unique<TwebInterFace>(false, TStatusPanelRef{}, config_);
    core::db::dmData = new core::db::TdmData(nullptr, shared::ProgramDir());
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = true;
    core::gParam.FailRecMessage = kMissedText;
    core::gParam.ChinaMobileList = core::kDefaultChinaMobileList;
    core::gParam.ChinaUnicomList = core::kDefaultChinaUnicomList;
    core::gParam.ChinaTelecomList = core::kDefaultChinaTelecomList;
    gPopupBoxMgr = std::make_unique<TPopupBoxMgr>();
  }
  ~PopupTest() override {
    // The manager goes first and one pump handles its windows' queued messages. Only then is the
    // data module deleted, so no notice is left that could record into it.
    gPopupBoxMgr.reset();
    PumpFor(0);
    delete core::db::dmData;
  }

  // The work area leaves out the task bar. Notices anchor to its bottom-right corner, not the
  // screen's.
  static RECT WorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  static RECT Bounds(TPopupBox* box) {
    RECT r{};
    GetWindowRect(box->Handle(), &r);
    return r;
  }
  // Counts the rows in smssendlist. Each send that succeeds after a time-out adds one.
  int SentRows() const {
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(u"select sendlist, sendtext, smsfolder, sendstatus from smssendlist");
    q->Open();
    return q->RecordCount();
  }
  // The 7 is the value handed to the click handler, as checked at 911. The number defaults to
  // kNumber.
  TPopupBox* Announce(TPopupClickEvent onClick = nullptr, const std::wstring& number = kNumber) {
    return gPopupBoxMgr->Popup(L"新来电", L"张三 13800138000", 7, ui::clBlue, std::move(onClick), number);
  }
  // Waits until the box has gone (it frees itself after its slide-out).
  bool Gone(int slot) {
    // 8000 ms leaves room for the 5000 ms timer plus the slide-out.
    return PumpUntil([&] { return gPopupBoxMgr->Slot(slot) == nullptr; }, 8000);
  }

  TSoundScript sounds_;
};

TEST_F(PopupTest, SixNoticesStackInFivesFromTheWorkAreasBottomRight) {
  const RECT area = WorkArea();
  // The window the user works in keeps the focus while notices come.
  ui::TForm* working = ui::CreateForm<ui::TForm>(app_.get());
  working->SetBounds(10, 10, 300, 200);
  working->Show();
  PumpFor(100);
  // The working form must hold the foreground first, or the focus check at 820 would prove
  // nothing.
  ASSERT_EQ(GetForegroundWindow(), working->Handle());
  std::vector<TPopupBox*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(Announce());
  // The first five end at the right edge, each 120 higher than the last. The sixth starts a new
  // column 200 to the left, back at the bottom.
  const struct {
    int right, bottom;
  } expected[] = {{area.right, area.bottom},        {area.right, area.bottom - 120},
                  {area.right, area.bottom - 240},  {area.right, area.bottom - 360},
                  {area.right, area.bottom - 480},  {area.right - 200, area.bottom}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[static_cast<size_t>(i)]->SlotIndex, i);
    const RECT r = Bounds(boxes[static_cast<size_t>(i)]);
    EXPECT_EQ(r.right, expected[i].right);
    EXPECT_EQ(r.bottom, expected[i].bottom);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 120) << "a box ends at its slot's height";
    EXPECT_TRUE(IsWindowVisible(boxes[static_cast<size_t>(i)]->Handle()));
    // Topmost and owned by no window, so notices stay above other windows without belonging to any
    // form.
    EXPECT_NE(GetWindowLongW(boxes[static_cast<size_t>(i)]->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindow(boxes[static_cast<size_t>(i)]->Handle(), GW_OWNER), nullptr) << "owned by no window";
  }
  // Each played the notice sound from the program's Media folder.
  ASSERT_EQ(sounds_.Files().size(), 6u);
  EXPECT_EQ(sounds_.Files()[0], base::text::ToWide(ProgramDir()) + L"Media\\notify.wav");
  PumpFor(100);
  EXPECT_EQ(GetForegroundWindow(), working->Handle()) << "a notice never takes the focus";
}

TEST_F(PopupTest, TheLookOfANotice) {
  TPopupBox* box = Announce();
  EXPECT_EQ(box->Caption(), L"新来电");
  EXPECT_EQ(box->TitleLabel->Caption(), L"新来电");
  EXPECT_EQ(box->MessageLabel->Caption(), L"张三 13800138000");
  EXPECT_EQ(box->CloseLabel->Caption(), L"【关闭】");
  EXPECT_EQ(box->CloseLabel->Font().Color(), ui::clRed);
  EXPECT_EQ(box->MessageLabel->Font().Color(), ui::clBlue);
  // Inside the panel: the close label's right edge within the box.
  EXPECT_LE(box->CloseLabel->Left() + box->CloseLabel->Width(), box->Panel->Width() - box->Panel->BevelWidth);
  EXPECT_GE(box->CloseLabel->Left(), 0);
  EXPECT_EQ(box->CloseLabel->Top(), 5);
  EXPECT_EQ(box->MessageLabel->Width(), 185);
  EXPECT_EQ(box->MessageLabel->Left(), 8) << "(200 - 185) / 2, the half to the even neighbour";
  EXPECT_EQ(box->Timer->Interval(), 5000u);
  EXPECT_TRUE(box->Timer->Enabled());
  EXPECT_FALSE(box->MessageLabel->Font().Style() & ui::fsUnderline) << "no handler: no link look";

  TPopupBox* linked = Announce([](std::int32_t) {});
  EXPECT_TRUE(linked->MessageLabel->Font().Style() & ui::fsUnderline);
  EXPECT_EQ(linked->MessageLabel->Cursor(), ui::crHandPoint);
}

TEST_F(PopupTest, AfterTheFirstNoticeHasClosedTheNextTakesSlotZero) {
  TPopupBox* first = Announce();
  TPopupBox* second = Announce();
  EXPECT_EQ(second->SlotIndex, 1);
  // Slot 1 stays taken, so the third notice must get the freed lowest slot rather than the next
  // number.
  first->CloseLabelClick(first->CloseLabel);
  ASSERT_TRUE(Gone(0));
  TPopupBox* third = Announce();
  EXPECT_EQ(third->SlotIndex, 0);
  EXPECT_EQ(Bounds(third).bottom, WorkArea().bottom);
  EXPECT_EQ(gPopupBoxMgr->Slot(1), second);
}

TEST_F(PopupTest, ANoticeLeftAloneSendsTheMissedCallTextOnceAndRecordsIt) {
  Announce();
  const DWORD start = GetTickCount();
  ASSERT_TRUE(Gone(0)) << "the notice did not time out";
  // 4500 rather than 5000 allows for the coarse resolution of GetTickCount.
  EXPECT_GE(GetTickCount() - start, 4500u) << "it waited its five seconds";
  const std::string body = StandinBody();
  EXPECT_NE(body.find("SendSMS"), std::string::npos);
  EXPECT_NE(body.find("13800138000"), std::string::npos);
  EXPECT_NE(body.find(base::text::ToUtf8(kMissedText)), std::string::npos);
  EXPECT_NE(body.find("1122"), std::string::npos) << "the missed-call sequence";
  // Exactly one row is recorded, filed with smsfolder 2.
  EXPECT_EQ(SentRows(), 1);
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select sendlist, sendtext, smsfolder, sendstatus from smssendlist");
  q->Open();
  EXPECT_EQ(q->FieldByName(u"sendlist").AsString(), u"13800138000");
  EXPECT_EQ(q->FieldByName(u"sendtext").AsString(), kMissedText);
  EXPECT_EQ(q->FieldByName(u"smsfolder").AsInteger(), 2);
  EXPECT_NE(ReadLogs().find(u"[10] popupbox phonenumber:13800138000\r\n"), std::u16string::npos);
  // A successful send shows no message box.
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(PopupTest, WhatATimeOutSendsDependsOnTheNumberAndTheText) {
  const struct {
    const wchar_t* number;
    const char16_t* text;
    bool sent;
  } cases[] = {
      {L"13800138000", kMissedText, true},
      {L"12345", kMissedText, false},       // not a telephone number
      {L"", kMissedText, false},
      {L"13800138000", u"", false},         // nothing to send
  };
  // The database is not cleared between cases, so the expected row count only grows, by one for
  // each case that sends.
  int rows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(c.number)));
    core::gParam.FailRecMessage = c.text;
    TPopupBox* box = Announce(nullptr, c.number);
    // The snapshot is taken after announcing but before the time-out. A case that sends nothing
    // must leave both the request line and the body unchanged.
    const std::string before = LastRequestLine() + StandinBody();
    // Calling the timer handler directly skips the five-second wait.
    box->TimeoutTimer(box->Timer);
    ASSERT_TRUE(Gone(0));
    if (c.sent) ++rows;
    EXPECT_EQ(SentRows(), rows);
    if (!c.sent) {
      EXPECT_EQ(LastRequestLine() + StandinBody(), before) << "no request";
    }
  }
}

TEST_F(PopupTest, ClickingTheMessageOrTheCloseLabelSendsNothing) {
  std::vector<std::int32_t> clicks;
  TPopupBox* box = Announce([&](std::int32_t param) { clicks.push_back(param); });
  // A message click passes 7 to the handler and stops the timer, so this notice never times out
  // and sends nothing.
  box->MessageClick(box->MessageLabel);
  EXPECT_EQ(clicks, std::vector<std::int32_t>{7});
  EXPECT_FALSE(box->Timer->Enabled());
  ASSERT_TRUE(Gone(0));

  TPopupBox* other = Announce();
  other->CloseLabelClick(other->CloseLabel);
  ASSERT_TRUE(Gone(0));
  // Well past both time-outs: still nothing went out.
  PumpFor(5500);
  EXPECT_EQ(LastRequestLine(), "");
  EXPECT_EQ(SentRows(), 0);
  EXPECT_EQ(clicks.size(), 1u);

  // Without a handler a click only closes.
  TPopupBox* plain = Announce();
  plain->MessageClick(plain->MessageLabel);
  ASSERT_TRUE(Gone(0));
  EXPECT_EQ(LastRequestLine(), "");
}

// The offline refusal is a real message box here: the notice is clicked
// while it is up, which must neither crash nor bring a second box.
TEST_F(PopupTest, OfflineTheTimeOutRefusesOnceAndAClickMeanwhileIsHarmless) {
  core::gParam.Online = false;
  // Dropping the scripted boxes makes the offline refusal show as a real dialog.
  boxes_.reset();
  std::vector<std::int32_t> clicks;
  TPopupBox* box = Announce([&](std::int32_t param) { clicks.push_back(param); });
  // These are static because the timer callback is a captureless lambda used as a TIMERPROC and
  // cannot capture locals.
  static TPopupBox* clicked = nullptr;
  static int dialogs = 0;
  clicked = box;
  dialogs = 0;
  // The thread timer fires every 50 ms, also inside the dialog's modal loop. Once a visible dialog
  // is found, it clicks the notice a single time, because clicked is cleared, and then dismisses
  // the dialog.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowW(L"#32770", L"信息");
    if (!dialog || !IsWindowVisible(dialog)) return;
    ++dialogs;
    if (clicked) clicked->MessageClick(clicked->MessageLabel);
    clicked = nullptr;
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  // This call blocks in the modal dialog until the callback dismisses it, so the timer is killed
  // only afterwards.
  box->TimeoutTimer(box->Timer);
  KillTimer(nullptr, timer);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(clicks.empty()) << "the time-out had already decided";
  ASSERT_TRUE(Gone(0));
  EXPECT_EQ(LastRequestLine(), "");
  EXPECT_EQ(SentRows(), 0);
  TPopupBox* next = Announce();
  // After the refusal the notice frees its slot, so the next one takes slot 0 again.
  EXPECT_EQ(next->SlotIndex, 0);
}

TEST_F(PopupTest, ARecordingFailureIsReportedAndTheNoticeStillGoes) {
  // With no data module the recording fails. The request is still sent and a single error box
  // appears.
  delete core::db::dmData;  // no database to record in
  core::db::dmData = nullptr;
  TPopupBox* box = Announce();
  box->TimeoutTimer(box->Timer);
  ASSERT_TRUE(Gone(0));
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"错误");
  EXPECT_NE(StandinBody().find("SendSMS"), std::string::npos);
  // A new module is needed for SentRows and for the destructor's delete. It shows no rows because
  // nothing was recorded.
  core::db::dmData = new core::db::TdmData(nullptr, shared::ProgramDir());
  EXPECT_EQ(SentRows(), 0);
}

TEST_F(PopupTest, ARefusedSendRecordsNothingAndTheNoticeStillGoes) {
  // SendSMS is answered with a refusal reply. Nothing is recorded, and no message box appears.
  Canned("SendSMS", "1,余额不足");
  TPopupBox* box = Announce();
  box->TimeoutTimer(box->Timer);
  ASSERT_TRUE(Gone(0));
  EXPECT_EQ(SentRows(), 0);
  EXPECT_TRUE(boxes_->Calls().empty());
}

}  // namespace
}  // namespace shared
