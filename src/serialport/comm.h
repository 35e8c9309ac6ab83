// TComm: the serial-port component. Opens a port for overlapped I/O,
// configures it from its published properties, runs a reader and a writer
// thread and delivers everything that happens on the port to its owner as
// events on the thread that created it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "serialport/comm_settings.h"
#include "serialport/owned_handle.h"
#include "base/component/component.h"

namespace serialport {

class TNoticeWindow;
class TPortLink;
class TReadThread;
class TWriteThread;
struct TCommTestAccess;

class ECommsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TComm : public base::TComponent {
  SMS_CLASS(TComm, TComponent)

 public:
  using TReceiveDataEvent =
      std::function<void(base::TComponent* Sender, const char* Buffer, std::uint16_t BufferLength)>;
  using TReceiveErrorEvent = std::function<void(base::TComponent* Sender, std::uint32_t EventMask)>;
  using TModemStateChangeEvent =
      std::function<void(base::TComponent* Sender, std::uint32_t ModemEvent)>;
  using TNotifyEvent = std::function<void(base::TComponent* Sender)>;
  using TExceptionEvent = std::function<void(base::TComponent* Sender, std::exception_ptr error)>;

  explicit TComm(base::TComponent* owner);
  // Closes the port first when it is open.
  ~TComm() override;

  // Throws ECommsError with the reason; on failure nothing stays open. A
  // port whose reader or writer of the last opening has not ended yet is
  // refused as still held.
  void OpenCommPort();
  void CloseCommPort();
  // Queues a copy of the bytes for the writer; false when closed, when
  // BufferLength is 0 or when the writer no longer takes data.
  bool SendCommData(const void* Buffer, std::uint16_t BufferLength);

  HANDLE Handle() const;  // 0 while closed
  HWND Window() const;
  bool SendDataEmpty() const;
  // The worker threads' handles while open (nullptr while closed).
  HANDLE ReadThread() const;
  HANDLE WriteThread() const;

  // Published properties. A change while open is applied at once (when the
  // value differs), except CommName and Parity, which wait for the next open.
  const std::wstring& CommName() const { return settings_.CommName; }
  void SetCommName(std::wstring value) { settings_.CommName = std::move(value); }
  std::uint32_t BaudRate() const { return settings_.BaudRate; }
  void SetBaudRate(std::uint32_t value) { SetLine(&TCommSettings::BaudRate, value); }
  bool ParityCheck() const { return settings_.ParityCheck; }
  void SetParityCheck(bool value) { SetLine(&TCommSettings::ParityCheck, value); }
  bool Outx_CtsFlow() const { return settings_.Outx_CtsFlow; }
  void SetOutx_CtsFlow(bool value) { SetLine(&TCommSettings::Outx_CtsFlow, value); }
  bool Outx_DsrFlow() const { return settings_.Outx_DsrFlow; }
  void SetOutx_DsrFlow(bool value) { SetLine(&TCommSettings::Outx_DsrFlow, value); }
  TDtrControl DtrControl() const { return settings_.DtrControl; }
  void SetDtrControl(TDtrControl value) { SetLine(&TCommSettings::DtrControl, value); }
  bool DsrSensitivity() const { return settings_.DsrSensitivity; }
  void SetDsrSensitivity(bool value) { SetLine(&TCommSettings::DsrSensitivity, value); }
  bool TxContinueOnXoff() const { return settings_.TxContinueOnXoff; }
  void SetTxContinueOnXoff(bool value) { SetLine(&TCommSettings::TxContinueOnXoff, value); }
  bool Outx_XonXoffFlow() const { return settings_.Outx_XonXoffFlow; }
  void SetOutx_XonXoffFlow(bool value) { SetLine(&TCommSettings::Outx_XonXoffFlow, value); }
  bool Inx_XonXoffFlow() const { return settings_.Inx_XonXoffFlow; }
  void SetInx_XonXoffFlow(bool value) { SetLine(&TCommSettings::Inx_XonXoffFlow, value); }
  bool ReplaceWhenParityError() const { return settings_.ReplaceWhenParityError; }
  void SetReplaceWhenParityError(bool value) {
    SetLine(&TCommSettings::ReplaceWhenParityError, value);
  }
  bool IgnoreNullChar() const { return settings_.IgnoreNullChar; }
  void SetIgnoreNullChar(bool value) { SetLine(&TCommSettings::IgnoreNullChar, value); }
  TRtsControl RtsControl() const { return settings_.RtsControl; }
  void SetRtsControl(TRtsControl value) { SetLine(&TCommSettings::RtsControl, value); }
  std::uint16_t XonLimit() const { return settings_.XonLimit; }
  void SetXonLimit(std::uint16_t value) { SetLine(&TCommSettings::XonLimit, value); }
  std::uint16_t XoffLimit() const { return settings_.XoffLimit; }
  void SetXoffLimit(std::uint16_t value) { SetLine(&TCommSettings::XoffLimit, value); }
  TByteSize ByteSize() const { return settings_.ByteSize; }
  void SetByteSize(TByteSize value) { SetLine(&TCommSettings::ByteSize, value); }
  TParity Parity() const { return settings_.Parity; }
  void SetParity(TParity value) { settings_.Parity = value; }
  TStopBits StopBits() const { return settings_.StopBits; }
  void SetStopBits(TStopBits value) { SetLine(&TCommSettings::StopBits, value); }
  char XonChar() const { return settings_.XonChar; }
  void SetXonChar(char value) { SetLine(&TCommSettings::XonChar, value); }
  char XoffChar() const { return settings_.XoffChar; }
  void SetXoffChar(char value) { SetLine(&TCommSettings::XoffChar, value); }
  char ReplacedChar() const { return settings_.ReplacedChar; }
  void SetReplacedChar(char value) { SetLine(&TCommSettings::ReplacedChar, value); }
  std::uint32_t ReadIntervalTimeout() const { return settings_.ReadIntervalTimeout; }
  void SetReadIntervalTimeout(std::uint32_t value) {
    SetTimeout(&TCommSettings::ReadIntervalTimeout, value);
  }
  std::uint32_t ReadTotalTimeoutMultiplier() const { return settings_.ReadTotalTimeoutMultiplier; }
  void SetReadTotalTimeoutMultiplier(std::uint32_t value) {
    SetTimeout(&TCommSettings::ReadTotalTimeoutMultiplier, value);
  }
  std::uint32_t ReadTotalTimeoutConstant() const { return settings_.ReadTotalTimeoutConstant; }
  void SetReadTotalTimeoutConstant(std::uint32_t value) {
    SetTimeout(&TCommSettings::ReadTotalTimeoutConstant, value);
  }
  std::uint32_t WriteTotalTimeoutMultiplier() const {
    return settings_.WriteTotalTimeoutMultiplier;
  }
  void SetWriteTotalTimeoutMultiplier(std::uint32_t value) {
    SetTimeout(&TCommSettings::WriteTotalTimeoutMultiplier, value);
  }
  std::uint32_t WriteTotalTimeoutConstant() const { return settings_.WriteTotalTimeoutConstant; }
  void SetWriteTotalTimeoutConstant(std::uint32_t value) {
    SetTimeout(&TCommSettings::WriteTotalTimeoutConstant, value);
  }

  // Events, each called only when assigned. OnReceiveData's buffer holds
  // BufferLength bytes and a zero byte and is valid only during the call.
  TReceiveDataEvent OnReceiveData;
  TReceiveErrorEvent OnReceiveError;
  TModemStateChangeEvent OnModemStateChange;
  TNotifyEvent OnRequestHangup;
  TNotifyEvent OnSendDataEmpty;
  // An exception cannot travel out through the window procedure that runs
  // the events; it is handed here, or shown in a message box when unassigned.
  TExceptionEvent OnEventException;

 private:
  template <typename T>
  void SetLine(T TCommSettings::*field, T value) {
    if (settings_.*field == value) return;
    settings_.*field = value;
    if (Handle()) ApplyLineSettings(Handle());
  }
  void SetTimeout(std::uint32_t TCommSettings::*field, std::uint32_t value) {
    if (settings_.*field == value) return;
    settings_.*field = value;
    if (Handle()) ApplyTimeouts(Handle());
  }
  void ApplyTimeouts(HANDLE port);
  void ApplyLineSettings(HANDLE port);
  void StartThreads(TOwnedHandle port, TOwnedHandle closeEvent);
  void HandleNotice(UINT notice, WPARAM wParam, LPARAM lParam);

  std::shared_ptr<TReadThread> readThread_;
  std::shared_ptr<TWriteThread> writeThread_;
  std::shared_ptr<TPortLink> link_;
  // The link of the last opening: alive while a thread of it outlived the
  // close wait and still holds the port.
  std::weak_ptr<TPortLink> closedLink_;
  friend struct TCommTestAccess;
  std::unique_ptr<TNoticeWindow> window_;
  TCommSettings settings_;
  TParity openParity_ = TParity::None;  // the parity the port was opened with
};

}  // namespace serialport
