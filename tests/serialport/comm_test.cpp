// The component without a line: defaults, open failures, the record mapping
// and the hidden window's delivery of the threads' notices.
#include "serialport/comm.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "serialport/comm_notices.h"
#include "serialport/data_block.h"
#include "serialport/dcb_mapping.h"
#include "serialport/message_pump.h"

namespace {

using namespace serialport;
using serialport_test::PumpFor;
using serialport_test::PumpUntil;

// Returns the ECommsError text of a failed open, or "(opened)" when OpenCommPort returns without
// throwing, so cases can compare the outcome as one string.
std::string OpenError(TComm& comm) {
  try {
    comm.OpenCommPort();
  } catch (const ECommsError& e) {
    return e.what();
  }
  return "(opened)";
}

// With an owner, the component enters itself as the owner's only component. It starts closed, with
// no handle, no threads, an empty send queue and a live hidden window. Deleting it removes it from
// the owner and destroys that window.
TEST(Comm, CreatedClosedWithTheDefaults) {
  base::TComponent owner(nullptr);
  auto* comm = new TComm(&owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(base::As<TComm>(owner.Components(0)), comm);
  EXPECT_EQ(comm->Handle(), nullptr);
  EXPECT_EQ(comm->ReadThread(), nullptr);
  EXPECT_EQ(comm->WriteThread(), nullptr);
  EXPECT_TRUE(comm->SendDataEmpty());
  EXPECT_TRUE(IsWindow(comm->Window()));

  // The getters report the same defaults that TCommSettings has on its own.
  EXPECT_EQ(comm->CommName(), L"COM2");
  EXPECT_EQ(comm->BaudRate(), 9600u);
  EXPECT_FALSE(comm->ParityCheck());
  EXPECT_FALSE(comm->Outx_CtsFlow());
  EXPECT_FALSE(comm->Outx_DsrFlow());
  EXPECT_EQ(comm->DtrControl(), TDtrControl::DtrEnable);
  EXPECT_FALSE(comm->DsrSensitivity());
  EXPECT_TRUE(comm->TxContinueOnXoff());
  EXPECT_TRUE(comm->Outx_XonXoffFlow());
  EXPECT_TRUE(comm->Inx_XonXoffFlow());
  EXPECT_FALSE(comm->ReplaceWhenParityError());
  EXPECT_FALSE(comm->IgnoreNullChar());
  EXPECT_EQ(comm->RtsControl(), TRtsControl::RtsEnable);
  EXPECT_EQ(comm->XonLimit(), 500);
  EXPECT_EQ(comm->XoffLimit(), 500);
  EXPECT_EQ(comm->ByteSize(), TByteSize::_8);
  EXPECT_EQ(comm->Parity(), TParity::None);
  EXPECT_EQ(comm->StopBits(), TStopBits::_1);
  EXPECT_EQ(comm->XonChar(), 17);
  EXPECT_EQ(comm->XoffChar(), 19);
  EXPECT_EQ(comm->ReplacedChar(), 0);
  EXPECT_EQ(comm->ReadIntervalTimeout(), 100u);
  EXPECT_EQ(comm->ReadTotalTimeoutMultiplier(), 0u);
  EXPECT_EQ(comm->ReadTotalTimeoutConstant(), 0u);
  EXPECT_EQ(comm->WriteTotalTimeoutMultiplier(), 0u);
  EXPECT_EQ(comm->WriteTotalTimeoutConstant(), 0u);

  // The handle is kept before the delete so IsWindow can check it afterwards.
  const HWND window = comm->Window();
  delete comm;
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_FALSE(IsWindow(window));
}

TEST(Comm, OpenFailuresLeaveItClosed) {
  // A regular file opens fine as a file and must be refused, and released.
  const wchar_t* plainFile = L"comm_test_plain_file.txt";
  // Creates an empty file so that its name opens as an ordinary file.
  HANDLE f = CreateFileW(plainFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);

  struct Case {
    const wchar_t* name;
    const char* error;
  };
  // COM199 fails to open, as does a path inside a missing directory. The plain file opens but is
  // refused with its own text, whose trailing space is part of the expected string.
  const Case cases[] = {
      {L"\\\\.\\COM199", "Error opening serial port"},
      {L"no_such_dir\\COM1.txt", "Error opening serial port"},
      {plainFile, "File handle is not a comm handle "},
  };
  // A fresh component per case. After each failure there is no handle, no reader thread, and
  // sending is refused; closing again does nothing.
  for (const Case& c : cases) {
    TComm comm(nullptr);
    comm.SetCommName(c.name);
    EXPECT_EQ(OpenError(comm), c.error);
    EXPECT_EQ(comm.Handle(), nullptr);
    EXPECT_EQ(comm.ReadThread(), nullptr);
    EXPECT_FALSE(comm.SendCommData("AT", 2));
    comm.CloseCommPort();  // nothing to close: harmless
  }
  // Removing the file is the check, named in the failure text, that the component let go of the
  // refused handle.
  EXPECT_TRUE(DeleteFileW(plainFile)) << "the refused file was left open";
}

// While closed, both a normal send and a zero-length send return false, and the queue stays empty.
TEST(Comm, SendingWhileClosedOrEmptyChangesNothing) {
  TComm comm(nullptr);
  EXPECT_FALSE(comm.SendCommData("AT\r\n", 4));
  EXPECT_FALSE(comm.SendCommData("", 0));
  EXPECT_TRUE(comm.SendDataEmpty());
}

// The flag word sits right after DCBlength and BaudRate; reading it back
// checks every bit-field assignment against the table.
std::uint32_t FlagWordOf(const DCB& dcb) {
  // The offset 2 * sizeof(DWORD) skips DCBlength and BaudRate. memcpy reads the flag bit-fields as
  // one whole word.
  std::uint32_t word;
  std::memcpy(&word, reinterpret_cast<const char*>(&dcb) + 2 * sizeof(DWORD), sizeof(word));
  return word;
}

// variants[0] keeps the defaults, [1] switches several bits and enums on, and [2] switches others
// off. Each DCB starts filled with 0xFF, so any field ApplyLineValues fails to write no longer
// matches. EofChar and EvtChar are set to known values to show they are left as they were.
TEST(Comm, LineValuesLandInTheDeviceControlBlock) {
  TCommSettings variants[3];
  variants[1].ParityCheck = variants[1].Outx_CtsFlow = variants[1].IgnoreNullChar = true;
  variants[1].DtrControl = TDtrControl::DtrHandshake;
  variants[1].RtsControl = TRtsControl::RtsTransmissionAvailable;
  variants[1].ByteSize = TByteSize::_7;
  variants[1].Parity = TParity::Mark;
  variants[1].StopBits = TStopBits::_2;
  variants[2].DtrControl = TDtrControl::DtrDisable;
  variants[2].RtsControl = TRtsControl::RtsHandshake;
  variants[2].Inx_XonXoffFlow = variants[2].Outx_XonXoffFlow = false;
  variants[2].ReplaceWhenParityError = variants[2].DsrSensitivity = true;
  variants[2].ReplacedChar = '?';
  for (const TCommSettings& s : variants) {
    DCB dcb;
    std::memset(&dcb, 0xFF, sizeof(dcb));
    dcb.EofChar = 26;
    dcb.EvtChar = 7;
    const TLineValues v = LineValues(s);
    ApplyLineValues(dcb, v);
    EXPECT_EQ(FlagWordOf(dcb), v.Flags);
    EXPECT_EQ(dcb.BaudRate, v.BaudRate);
    EXPECT_EQ(dcb.ByteSize, v.ByteSize);
    EXPECT_EQ(dcb.Parity, v.Parity);
    EXPECT_EQ(dcb.StopBits, v.StopBits);
    EXPECT_EQ(dcb.XonLim, v.XonLim);
    EXPECT_EQ(dcb.XoffLim, v.XoffLim);
    EXPECT_EQ(dcb.XonChar, v.XonChar);
    EXPECT_EQ(dcb.XoffChar, v.XoffChar);
    EXPECT_EQ(dcb.ErrorChar, v.ErrorChar);
    EXPECT_EQ(dcb.EofChar, 26) << "kept as the driver reported it";
    EXPECT_EQ(dcb.EvtChar, 7);
  }
}

// Records every event with the thread it ran on.
struct Recorder {
  // One entry per event in arrival order, with the thread it ran on at the same index in threads;
  // sender is the last event's sender.
  std::vector<std::string> events;
  std::vector<DWORD> threads;
  base::TComponent* sender = nullptr;

  // Hooks all five events, each turned into a short text such as "error:8".
  void Attach(TComm& comm) {
    comm.OnReceiveData = [this](base::TComponent* s, const char* buffer, std::uint16_t length) {
      // The byte at buffer[length] is checked, so a chunk that is not NUL-terminated right after
      // its data is marked in the text.
      Note(s, "data:" + std::string(buffer, length) + (buffer[length] == 0 ? "" : "(unterminated)"));
    };
    comm.OnReceiveError = [this](base::TComponent* s, std::uint32_t mask) {
      Note(s, "error:" + std::to_string(mask));
    };
    comm.OnModemStateChange = [this](base::TComponent* s, std::uint32_t event) {
      Note(s, "modem:" + std::to_string(event));
    };
    comm.OnRequestHangup = [this](base::TComponent* s) { Note(s, "hangup"); };
    comm.OnSendDataEmpty = [this](base::TComponent* s) { Note(s, "empty"); };
  }
  void Note(base::TComponent* s, std::string what) {
    sender = s;
    events.push_back(std::move(what));
    threads.push_back(GetCurrentThreadId());
  }
};

// TDataBlock copies the text and Release gives up the block, so the pointer travels in lParam with
// the length in wParam, just as a data notice carries them.
void PostData(HWND window, const std::string& text) {
  std::uint8_t* bytes = TDataBlock(text.data(), text.size()).Release();
  ASSERT_TRUE(PostMessageW(window, kNoticeData, text.size(), reinterpret_cast<LPARAM>(bytes)));
}

// Five notices posted in order come back as five events in the same order, on this thread and with
// the component as sender. The lParam values come through as the error mask 8 and the modem event
// 12. kNoticeSendEmpty + 1 is no notice, and the extra PumpFor(50) gives it time to show up as a
// sixth event if it were handled.
TEST(Comm, NoticesBecomeEventsOnTheWindowThread) {
  TComm comm(nullptr);
  Recorder rec;
  rec.Attach(comm);
  const HWND w = comm.Window();
  PostData(w, "RING");
  ASSERT_TRUE(PostMessageW(w, kNoticeLineError, 0, 0x8));
  ASSERT_TRUE(PostMessageW(w, kNoticeRequestHangup, 0, 0));
  ASSERT_TRUE(PostMessageW(w, kNoticeModemState, 0, 12));
  ASSERT_TRUE(PostMessageW(w, kNoticeSendEmpty, 0, 0));
  ASSERT_TRUE(PostMessageW(w, kNoticeSendEmpty + 1, 0, 0));  // not one of ours
  ASSERT_TRUE(PumpUntil([&] { return rec.events.size() >= 5; }));
  PumpFor(50);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"data:RING", "error:8", "hangup", "modem:12", "empty"}));
  EXPECT_EQ(rec.sender, &comm);
  for (DWORD t : rec.threads) EXPECT_EQ(t, GetCurrentThreadId());
}

// With the data and hangup events unassigned, those notices are dropped without effect, and the
// later send-empty notice still raises the only event.
TEST(Comm, UnassignedEventsAreSkipped) {
  TComm comm(nullptr);
  Recorder rec;
  rec.Attach(comm);
  comm.OnReceiveData = nullptr;
  comm.OnRequestHangup = nullptr;
  PostData(comm.Window(), "lost on purpose");
  PostMessageW(comm.Window(), kNoticeRequestHangup, 0, 0);
  PostMessageW(comm.Window(), kNoticeSendEmpty, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !rec.events.empty(); }));
  EXPECT_EQ(rec.events, std::vector<std::string>{"empty"});
}

// The first data event throws. The exception reaches OnEventException with the component as
// sender, and the second data notice is still delivered afterwards.
TEST(Comm, AnExceptionFromAnEventIsHandedOnAndLaterEventsStillRun) {
  TComm comm(nullptr);
  std::vector<std::string> seen;
  comm.OnReceiveData = [&](base::TComponent*, const char* buffer, std::uint16_t length) {
    seen.emplace_back(buffer, length);
    if (seen.size() == 1) throw std::runtime_error("database is locked");
  };
  std::string handed;
  comm.OnEventException = [&](base::TComponent* sender, std::exception_ptr error) {
    EXPECT_EQ(sender, &comm);
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      handed = e.what();
    }
  };
  PostData(comm.Window(), "first");
  PostData(comm.Window(), "second");
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(handed, "database is locked");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

// The first event deletes its own sender. The second data notice was posted to a window that is
// destroyed by then, so the event runs once.
TEST(Comm, AnEventMayFreeTheComponent) {
  auto* comm = new TComm(nullptr);
  int calls = 0;
  comm->OnReceiveData = [&](base::TComponent* sender, const char*, std::uint16_t) {
    ++calls;
    delete sender;
  };
  PostData(comm->Window(), "one");
  PostData(comm->Window(), "two");  // its window is gone by the time this comes
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  PumpFor(100);
  EXPECT_EQ(calls, 1);
}

// The component is deleted while a data notice and a send-empty notice are still queued; neither
// reaches the recorder afterwards.
TEST(Comm, NoticesStillQueuedWhenTheComponentGoesAreNotDelivered) {
  auto* comm = new TComm(nullptr);
  Recorder rec;
  rec.Attach(*comm);
  PostData(comm->Window(), "late");
  PostMessageW(comm->Window(), kNoticeSendEmpty, 0, 0);
  delete comm;
  PumpFor(100);
  EXPECT_TRUE(rec.events.empty());
}

}  // namespace
