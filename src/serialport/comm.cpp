#include "serialport/comm.h"

#include <new>
#include <string>

#include "base/text/wide.h"
#include "serialport/comm_notices.h"
#include "serialport/data_block.h"
#include "serialport/dcb_mapping.h"
#include "serialport/notice_window.h"
#include "serialport/port_link.h"
#include "serialport/read_thread.h"
#include "serialport/write_thread.h"

namespace serialport {

namespace {
constexpr DWORD kDriverBufferSize = 4096;
constexpr DWORD kThreadStopWait = 10000;

// Signals the thread's end and waits for it. A thread that does not end in
// time is left to finish on its own: it holds its own share of everything it
// touches, so letting go of it here frees nothing it still uses.
template <typename Thread>
void StopThread(std::shared_ptr<Thread>& thread) {
  if (!thread) return;
  thread->WaitFor(kThreadStopWait);
  thread.reset();
}

}  // namespace

TComm::TComm(base::TComponent* owner) : TComponent(owner) {
  window_ = std::make_unique<TNoticeWindow>(
      [this](UINT notice, WPARAM wParam, LPARAM lParam) { HandleNotice(notice, wParam, lParam); });
}

TComm::~TComm() {
  CloseCommPort();
  window_.reset();
}

HANDLE TComm::Handle() const { return link_ ? link_->Port() : nullptr; }
HWND TComm::Window() const { return window_->Handle(); }
HANDLE TComm::ReadThread() const { return readThread_ ? readThread_->Handle() : nullptr; }
HANDLE TComm::WriteThread() const { return writeThread_ ? writeThread_->Handle() : nullptr; }

bool TComm::SendDataEmpty() const { return !writeThread_ || writeThread_->SendDataEmpty(); }

void TComm::OpenCommPort() {
  if (Handle()) throw ECommsError("This serial port already opened");
  // A reader or writer that did not end within the close wait still holds
  // the port it was given; opening again would meet it.
  if (!closedLink_.expired())
    throw ECommsError("This serial port is still held by a thread of its last opening");
  TOwnedHandle port(CreateFileW(settings_.CommName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
  if (!port) throw ECommsError("Error opening serial port");
  if (GetFileType(port.Get()) != FILE_TYPE_CHAR) throw ECommsError("File handle is not a comm handle ");
  if (!SetupComm(port.Get(), kDriverBufferSize, kDriverBufferSize))
    throw ECommsError("Cannot setup comm buffer");
  PurgeComm(port.Get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  openParity_ = settings_.Parity;
  ApplyTimeouts(port.Get());
  ApplyLineSettings(port.Get());

  TOwnedHandle closeEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!closeEvent) throw ECommsError("Unable to create event");
  StartThreads(std::move(port), std::move(closeEvent));
}

void TComm::StartThreads(TOwnedHandle port, TOwnedHandle closeEvent) {
  std::shared_ptr<TPortLink> link;
  try {
    link = std::make_shared<TPortLink>(std::move(port), std::move(closeEvent), window_->Handle());
  } catch (const std::bad_alloc&) {
    throw ECommsError("Unable to create read thread");
  }
  std::shared_ptr<TReadThread> reader;
  try {
    reader = std::make_shared<TReadThread>(link);
  } catch (const std::bad_alloc&) {
  }
  if (!reader || !reader->Create(THREAD_PRIORITY_HIGHEST))
    throw ECommsError("Unable to create read thread");  // `link` closes both handles

  std::shared_ptr<TWriteThread> writer;
  try {
    writer = std::make_shared<TWriteThread>(link);
  } catch (const std::bad_alloc&) {
  }
  if (!writer || !writer->Ready() || !writer->Create(THREAD_PRIORITY_ABOVE_NORMAL)) {
    // The reader was made suspended: it must run to see the close event and
    // end, or it would hold the port for ever.
    SetEvent(link->CloseEvent());
    reader->Resume();
    StopThread(reader);
    throw ECommsError("Unable to create write thread");
  }
  link_ = std::move(link);
  readThread_ = std::move(reader);
  writeThread_ = std::move(writer);
  readThread_->Resume();
  writeThread_->Resume();
}

void TComm::CloseCommPort() {
  if (!link_) return;
  const HANDLE port = link_->Port();
  SetEvent(link_->CloseEvent());
  PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR);
  StopThread(readThread_);
  PurgeComm(port, PURGE_TXABORT | PURGE_TXCLEAR);
  StopThread(writeThread_);
  closedLink_ = link_;
  link_.reset();  // closes the event and the port once no thread holds them
}

bool TComm::SendCommData(const void* Buffer, std::uint16_t BufferLength) {
  if (!writeThread_ || BufferLength == 0) return false;
  try {
    return writeThread_->Queue(TDataBlock(Buffer, BufferLength));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void TComm::ApplyTimeouts(HANDLE port) {
  COMMTIMEOUTS timeouts = ToCommTimeouts(TimeoutValues(settings_));
  SetCommTimeouts(port, &timeouts);
}

void TComm::ApplyLineSettings(HANDLE port) {
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  GetCommState(port, &dcb);
  TCommSettings applied = settings_;
  applied.Parity = openParity_;
  ApplyLineValues(dcb, LineValues(applied));
  SetCommState(port, &dcb);
}

void TComm::HandleNotice(UINT notice, WPARAM wParam, LPARAM lParam) {
  // The block is released when this returns, whatever the event does. The
  // handlers are copied: an event may free this component.
  TDataBlock block;
  if (notice == kNoticeData) block = TDataBlock::Adopt(reinterpret_cast<std::uint8_t*>(lParam), wParam);
  const TExceptionEvent onException = OnEventException;
  try {
    switch (notice) {
      case kNoticeData:
        if (TReceiveDataEvent handler = OnReceiveData)
          handler(this, reinterpret_cast<const char*>(block.Data()),
                  static_cast<std::uint16_t>(block.Size()));
        break;
      case kNoticeLineError:
        if (TReceiveErrorEvent handler = OnReceiveError)
          handler(this, static_cast<std::uint32_t>(lParam));
        break;
      case kNoticeRequestHangup:
        if (TNotifyEvent handler = OnRequestHangup) handler(this);
        break;
      case kNoticeModemState:
        if (TModemStateChangeEvent handler = OnModemStateChange)
          handler(this, static_cast<std::uint32_t>(lParam));
        break;
      case kNoticeSendEmpty:
        if (TNotifyEvent handler = OnSendDataEmpty) handler(this);
        break;
    }
  } catch (...) {
    if (onException) {
      onException(this, std::current_exception());
      return;
    }
    std::wstring text = L"Unknown error";
    try {
      throw;
    } catch (const std::exception& e) {
      text = base::text::WideFromUtf8(e.what());
    } catch (...) {
    }
    MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

}  // namespace serialport
