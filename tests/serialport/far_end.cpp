/*
 * Opens the named serial device exclusively at 9600 baud, 8 data bits, no parity, one stop bit,
 * with every handshake off and DTR and RTS held on, then throws away anything already queued.
 * Write succeeds only when one call sends the whole string. Read repeats short reads of at most
 * 100 ms each until it has the byte count or the caller's deadline passes. Drain keeps reading
 * until a 200 ms window brings nothing.
 */
#include "serialport/far_end.h"

#include <algorithm>

namespace serialport_test {

TFarEnd::TFarEnd(const std::wstring& name) {
  handle_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr);
  // If the open fails, the constructor stops here: IsOpen() is false and no port settings are
  // applied.
  if (handle_ == INVALID_HANDLE_VALUE) return;
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  GetCommState(handle_, &dcb);
  dcb.BaudRate = 9600;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fOutX = dcb.fInX = FALSE;
  // fNull off keeps zero bytes as data instead of the driver dropping them.
  dcb.fNull = FALSE;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  SetCommState(handle_, &dcb);
  // The other timeout fields stay zero, so a ReadFile waits at most 100 ms in total and may return
  // fewer bytes than asked, even none, and writes have no timeout.
  COMMTIMEOUTS t{};
  t.ReadTotalTimeoutConstant = 100;  // each read returns within 100 ms
  SetCommTimeouts(handle_, &t);
  PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

TFarEnd::~TFarEnd() {
  if (IsOpen()) CloseHandle(handle_);
}

bool TFarEnd::Write(const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::string TFarEnd::Read(size_t count, DWORD timeoutMs) {
  std::string got;
  // The deadline is checked only between reads, so a call can overrun timeoutMs by up to one 100
  // ms read.
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (got.size() < count && GetTickCount64() < deadline) {
    char buffer[4096];
    // Each read is capped at the buffer: asking for 10000 bytes with none yet read requests 4096.
    DWORD want = static_cast<DWORD>(std::min(count - got.size(), sizeof(buffer)));
    DWORD read = 0;
    // A timed-out read is not a failure: it appends nothing and the loop tries again. Only a
    // failed ReadFile ends early, and it returns the bytes gathered so far.
    if (!ReadFile(handle_, buffer, want, &read, nullptr)) break;
    got.append(buffer, read);
  }
  return got;
}

void TFarEnd::Drain() {
  // Each pass reads for 200 ms, about two 100 ms reads, so draining ends only after the line has
  // stayed quiet that long.
  while (!Read(4096, 200).empty()) {
  }
}

}  // namespace serialport_test
