// The component on a real byte stream: a pty pair stands in for the modem
// line (see run_with_pty_pair.sh). The component opens one end; the test
// plays the modem on the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "serialport/comm.h"
#include "serialport/far_end.h"
#include "serialport/message_pump.h"

namespace serialport {
// A share of the component's port link, as its reader or writer holds one.
struct TCommTestAccess {
  static std::shared_ptr<TPortLink> Link(TComm& comm) { return comm.link_; }
};
}  // namespace serialport

namespace {

using namespace serialport;
using serialport_test::PumpFor;
using serialport_test::PumpUntil;
using serialport_test::TFarEnd;

constexpr char kXoff = 0x13;
constexpr char kXon = 0x11;

std::wstring EnvName(const wchar_t* variable) {
  const wchar_t* value = _wgetenv(variable);
  return value ? value : L"";
}

// Printable bytes only: the component's side honours XON/XOFF on input by
// default, so 0x11 and 0x13 would be taken as flow control.
std::string Pattern(size_t size) {
  std::string s(size, ' ');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('!' + (i * 7 + i / 94) % 94);
  return s;
}

// Whether the port answers a wait for ring and carrier events at all. A pty
// has no modem lines and refuses; so would a bare data cable.
bool AcceptsModemEventWaits(const std::wstring& name) {
  HANDLE port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED ov{};
  ov.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD mask = 0;
  SetCommMask(port, EV_RING | EV_RLSD | EV_ERR);
  bool accepted = WaitCommEvent(port, &mask, &ov) != FALSE;
  if (!accepted && GetLastError() == ERROR_IO_PENDING) {
    accepted = true;
    SetCommMask(port, 0);  // ends the wait
    DWORD unused;
    GetOverlappedResult(port, &ov, &unused, TRUE);
  }
  CloseHandle(ov.hEvent);
  CloseHandle(port);
  return accepted;
}

// Everything OnReceiveData delivered, with the checks every chunk must pass.
struct Received {
  std::string bytes;
  int chunks = 0;
  int offThread = 0;
  int unterminated = 0;
  void Attach(TComm& comm) {
    const DWORD windowThread = GetCurrentThreadId();
    comm.OnReceiveData = [this, windowThread](base::TComponent*, const char* buffer,
                                              std::uint16_t length) {
      ++chunks;
      if (GetCurrentThreadId() != windowThread) ++offThread;
      if (buffer[length] != 0) ++unterminated;
      bytes.append(buffer, length);
    };
  }
  bool WaitFor(size_t size) {
    return PumpUntil([&] { return bytes.size() >= size; });
  }
};

class CommPortPair : public ::testing::Test {
 protected:
  void SetUp() override {
    portName_ = EnvName(L"SMS_TEST_COMM_PORT");
    const std::wstring farName = EnvName(L"SMS_TEST_COMM_FAR");
    ASSERT_FALSE(portName_.empty() || farName.empty())
        << "run through run_with_pty_pair.sh (SMS_TEST_COMM_PORT / SMS_TEST_COMM_FAR)";
    far_ = std::make_unique<TFarEnd>(farName);
    ASSERT_TRUE(far_->IsOpen());
  }

  void TearDown() override {
    if (far_ && far_->IsOpen()) {
      far_->Write(std::string(1, kXon));  // never leave the line stopped
      far_->Drain();
    }
  }

  std::unique_ptr<TComm> NewComm(base::TComponent* owner = nullptr) {
    auto comm = std::make_unique<TComm>(owner);
    comm->SetCommName(portName_);
    return comm;
  }

  // Stops the component's output the way a modem would: XOFF from the far
  // end. Returns once a write is seen to be held back.
  void StallOutput(TComm& comm) {
    ASSERT_TRUE(far_->Write(std::string(1, kXoff)));
    PumpFor(300);
    ASSERT_TRUE(comm.SendCommData("held back by XOFF", 17));
    PumpFor(300);
    ASSERT_FALSE(comm.SendDataEmpty()) << "the write was expected to stall";
  }

  std::wstring portName_;
  std::unique_ptr<TFarEnd> far_;
};

TEST_F(CommPortPair, OpensWithBothThreadsAndRefusesASecondOpen) {
  auto comm = NewComm();
  comm->OpenCommPort();
  const HANDLE handle = comm->Handle();
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(comm->ReadThread(), nullptr);
  ASSERT_NE(comm->WriteThread(), nullptr);
  EXPECT_EQ(GetThreadPriority(comm->ReadThread()), THREAD_PRIORITY_HIGHEST);
  EXPECT_EQ(GetThreadPriority(comm->WriteThread()), THREAD_PRIORITY_ABOVE_NORMAL);

  try {
    comm->OpenCommPort();
    ADD_FAILURE() << "a second open must fail";
  } catch (const ECommsError& e) {
    EXPECT_STREQ(e.what(), "This serial port already opened");
  }
  EXPECT_EQ(comm->Handle(), handle) << "the first opening stays";
  ASSERT_TRUE(comm->SendCommData("AT\r\n", 4));
  EXPECT_EQ(far_->Read(4), "AT\r\n");

  comm->CloseCommPort();
  EXPECT_EQ(comm->Handle(), nullptr);
  EXPECT_EQ(comm->ReadThread(), nullptr);
  EXPECT_FALSE(comm->SendCommData("AT", 2));
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(handle, &flags)) << "the port handle was left open";
  comm->CloseCommPort();
}

// A reader or writer that did not end within the close wait keeps its share
// of the port (played here by the test holding one): opening again is
// refused with a clear reason, and works once the share is let go.
TEST_F(CommPortPair, PortStillHeldByALeftoverThreadIsRefusedClearly) {
  auto comm = NewComm();
  comm->OpenCommPort();
  std::shared_ptr<TPortLink> leftover = TCommTestAccess::Link(*comm);
  ASSERT_NE(leftover, nullptr);
  comm->CloseCommPort();
  try {
    comm->OpenCommPort();
    ADD_FAILURE() << "opening a port still held must fail";
  } catch (const ECommsError& e) {
    EXPECT_STREQ(e.what(), "This serial port is still held by a thread of its last opening");
  }
  EXPECT_EQ(comm->Handle(), nullptr);
  EXPECT_EQ(comm->ReadThread(), nullptr);

  leftover.reset();
  comm->OpenCommPort();
  ASSERT_TRUE(comm->SendCommData("ATZ\r", 4));
  EXPECT_EQ(far_->Read(4), "ATZ\r");
  comm->CloseCommPort();
}

// Time-outs that make a read return at once with whatever is there: the
// reader pauses between empty reads instead of spinning, and bytes that
// arrive later are still delivered.
TEST_F(CommPortPair, ReadsThatReturnAtOnceStillDeliverLaterBytes) {
  auto comm = NewComm();
  comm->SetReadIntervalTimeout(MAXDWORD);
  comm->SetReadTotalTimeoutMultiplier(0);
  comm->SetReadTotalTimeoutConstant(0);
  Received received;
  received.Attach(*comm);
  comm->OpenCommPort();
  PumpFor(300);  // a quiet line first
  const std::string first = Pattern(100);
  ASSERT_TRUE(far_->Write(first));
  ASSERT_TRUE(received.WaitFor(first.size()));
  PumpFor(200);
  const std::string second = Pattern(3000);
  ASSERT_TRUE(far_->Write(second));
  ASSERT_TRUE(received.WaitFor(first.size() + second.size()));
  EXPECT_EQ(received.bytes, first + second);
  EXPECT_EQ(received.offThread, 0);
  EXPECT_EQ(received.unterminated, 0);
  comm->CloseCommPort();
}

// The main window sends the modem's set-up command the moment the port is
// open; the writer must already be taking data by then.
TEST_F(CommPortPair, CommandSentRightAfterOpeningArrivesEveryTime) {
  const std::string command = "AT#CID=1\r\n";
  int lost = 0;
  for (int i = 0; i < 50; ++i) {
    auto comm = NewComm();
    comm->OpenCommPort();
    ASSERT_TRUE(comm->SendCommData(command.data(), static_cast<std::uint16_t>(command.size())));
    const std::string got = far_->Read(command.size(), 5000);
    if (got != command) {
      ++lost;
      ADD_FAILURE() << "round " << i << " got '" << got << "'";
    }
    comm->CloseCommPort();
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(far_->Read(1, 300), "") << "nothing beyond the commands";
}

TEST_F(CommPortPair, CallerIdReportArrivesThroughOnReceiveDataOnTheWindowThread) {
  // The reader must go on reading on a line that cannot report modem events.
  ASSERT_FALSE(AcceptsModemEventWaits(portName_));
  auto comm = NewComm();
  Received received;
  received.Attach(*comm);
  comm->OpenCommPort();
  const std::string report = "\r\nDATE=1206\r\nTIME=1432\r\nNMBR=13912345678\r\n";
  ASSERT_TRUE(far_->Write(report));
  ASSERT_TRUE(received.WaitFor(report.size())) << "got '" << received.bytes << "'";
  PumpFor(200);
  EXPECT_EQ(received.bytes, report);
  EXPECT_EQ(received.offThread, 0);
  EXPECT_EQ(received.unterminated, 0);

  // A second call later on the same open port.
  const std::string again = "\r\nDATE=1206\r\nTIME=1433\r\nNMBR=02188886666\r\n";
  ASSERT_TRUE(far_->Write(again));
  ASSERT_TRUE(received.WaitFor(report.size() + again.size()));
  EXPECT_EQ(received.bytes, report + again);
}

TEST_F(CommPortPair, FiveThousandBytesArriveCompleteBothWays) {
  auto comm = NewComm();
  Received received;
  received.Attach(*comm);
  comm->OpenCommPort();

  const std::string inbound = Pattern(5000);
  ASSERT_TRUE(far_->Write(inbound));
  ASSERT_TRUE(received.WaitFor(inbound.size())) << received.bytes.size() << " bytes came";
  PumpFor(200);
  EXPECT_EQ(received.bytes, inbound);
  EXPECT_GE(received.chunks, 3) << "a read takes at most 2048 bytes";
  EXPECT_EQ(received.unterminated, 0);

  const std::string outbound = Pattern(5000).substr(1000) + Pattern(1000);
  ASSERT_TRUE(comm->SendCommData(outbound.data(), 3000));
  ASSERT_TRUE(comm->SendCommData(outbound.data() + 3000, 2000));
  EXPECT_EQ(far_->Read(outbound.size()), outbound);
}

TEST_F(CommPortPair, QueueEmptyEventFollowsTheWrite) {
  auto comm = NewComm();
  int emptyNotices = 0;
  comm->OnSendDataEmpty = [&](base::TComponent*) { ++emptyNotices; };
  comm->OpenCommPort();
  ASSERT_TRUE(PumpUntil([&] { return emptyNotices == 1; })) << "told once when the writer starts";

  ASSERT_TRUE(comm->SendCommData("ATZ\r\n", 5));
  EXPECT_EQ(far_->Read(5), "ATZ\r\n");
  ASSERT_TRUE(PumpUntil([&] { return emptyNotices == 2; }));
  EXPECT_TRUE(comm->SendDataEmpty());
  PumpFor(200);
  EXPECT_EQ(emptyNotices, 2) << "one notice per emptied queue";
}

// A pty keeps 8 data bits and no parity whatever it is asked, so only the
// speed and the time-outs can be seen to change on this line.
TEST_F(CommPortPair, LineSettingsAndTimeoutsApplyWhileOpen) {
  auto comm = NewComm();
  comm->OpenCommPort();
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  ASSERT_TRUE(GetCommState(comm->Handle(), &dcb));
  EXPECT_EQ(dcb.BaudRate, 9600u);
  EXPECT_TRUE(dcb.fOutX);
  EXPECT_TRUE(dcb.fInX);

  comm->SetBaudRate(19200);
  comm->SetOutx_XonXoffFlow(false);
  ASSERT_TRUE(GetCommState(comm->Handle(), &dcb));
  EXPECT_EQ(dcb.BaudRate, 19200u);
  EXPECT_FALSE(dcb.fOutX);
  EXPECT_TRUE(dcb.fInX);

  COMMTIMEOUTS timeouts{};
  ASSERT_TRUE(GetCommTimeouts(comm->Handle(), &timeouts));
  EXPECT_EQ(timeouts.ReadIntervalTimeout, 100u);
  comm->SetReadIntervalTimeout(250);
  comm->SetWriteTotalTimeoutConstant(3000);
  ASSERT_TRUE(GetCommTimeouts(comm->Handle(), &timeouts));
  EXPECT_EQ(timeouts.ReadIntervalTimeout, 250u);
  EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, 3000u);
  EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 0u);

  // Data still flow after the changes.
  Received received;
  received.Attach(*comm);
  ASSERT_TRUE(far_->Write("TIME=0915\r\n"));
  ASSERT_TRUE(received.WaitFor(11));
  EXPECT_EQ(received.bytes, "TIME=0915\r\n");
}

TEST_F(CommPortPair, ClosingWithAStalledWriteReturnsPromptly) {
  auto comm = NewComm();
  comm->OpenCommPort();
  StallOutput(*comm);
  ASSERT_TRUE(comm->SendCommData("queued 1", 8));
  ASSERT_TRUE(comm->SendCommData("queued 2", 8));

  const ULONGLONG start = GetTickCount64();
  comm->CloseCommPort();
  // Far below the 10-second limit a thread that ignores the close would use.
  EXPECT_LT(GetTickCount64() - start, 5000u);
  EXPECT_EQ(comm->Handle(), nullptr);
  EXPECT_TRUE(comm->SendDataEmpty());

  // The port and the line are usable again at once.
  ASSERT_TRUE(far_->Write(std::string(1, kXon)));
  far_->Drain();
  comm->OpenCommPort();
  ASSERT_TRUE(comm->SendCommData("AT\r\n", 4));
  EXPECT_EQ(far_->Read(4), "AT\r\n") << "nothing of the closed session goes out";
  EXPECT_EQ(far_->Read(1, 300), "");
}

TEST_F(CommPortPair, DestroyingTheComponentWhileOpenClosesTheLine) {
  base::TComponent owner(nullptr);
  Received received;
  auto comm = NewComm(&owner);
  received.Attach(*comm);
  comm->OpenCommPort();
  ASSERT_TRUE(far_->Write("\r\nRING\r\n"));
  ASSERT_TRUE(received.WaitFor(8));
  StallOutput(*comm);
  ASSERT_TRUE(far_->Write(Pattern(3000)));  // more data in flight while it goes

  const HANDLE handle = comm->Handle();
  const ULONGLONG start = GetTickCount64();
  owner.DestroyComponents();
  comm.release();  // freed by its owner
  EXPECT_LT(GetTickCount64() - start, 5000u);
  const std::string before = received.bytes;
  PumpFor(300);
  EXPECT_EQ(received.bytes, before) << "no event after the component is gone";
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(handle, &flags)) << "the port handle was left open";

  // The line works for the next component.
  ASSERT_TRUE(far_->Write(std::string(1, kXon)));
  auto next = NewComm();
  Received nextReceived;
  nextReceived.Attach(*next);
  next->OpenCommPort();
  ASSERT_TRUE(far_->Write("NMBR=13800138000\r\n"));
  ASSERT_TRUE(nextReceived.WaitFor(18));
  EXPECT_EQ(nextReceived.bytes, "NMBR=13800138000\r\n");
}

}  // namespace
