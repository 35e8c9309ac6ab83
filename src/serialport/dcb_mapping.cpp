/*
 * Unpacks DcbFlagWord's bits into the DCB bit-fields and copies the other values across.
 */
#include "serialport/dcb_mapping.h"

namespace serialport {

namespace {
// Extracts a field of the given width; Bits(0x3000, 12, 3) is 3.
DWORD Bits(std::uint32_t word, unsigned shift, std::uint32_t mask = 1) {
  return (word >> shift) & mask;
}
}  // namespace

void ApplyLineValues(DCB& dcb, const TLineValues& v) {
  dcb.BaudRate = v.BaudRate;
  const std::uint32_t f = v.Flags;
  dcb.fBinary = Bits(f, 0);
  dcb.fParity = Bits(f, 1);
  dcb.fOutxCtsFlow = Bits(f, 2);
  dcb.fOutxDsrFlow = Bits(f, 3);
  // DTR and RTS are two-bit fields: DtrControlHandshake 0x20 gives (0x20 >> 4) & 3 = 2.
  dcb.fDtrControl = Bits(f, 4, 3);
  dcb.fDsrSensitivity = Bits(f, 6);
  dcb.fTXContinueOnXoff = Bits(f, 7);
  dcb.fOutX = Bits(f, 8);
  dcb.fInX = Bits(f, 9);
  dcb.fErrorChar = Bits(f, 10);
  dcb.fNull = Bits(f, 11);
  dcb.fRtsControl = Bits(f, 12, 3);
  // DcbFlagWord sets no bit from 14 up, so abort-on-error and the reserved bits come out 0.
  dcb.fAbortOnError = Bits(f, 14);
  dcb.fDummy2 = Bits(f, 15, 0x1FFFF);
  dcb.XonLim = v.XonLim;
  dcb.XoffLim = v.XoffLim;
  dcb.ByteSize = v.ByteSize;
  dcb.Parity = v.Parity;
  dcb.StopBits = v.StopBits;
  dcb.XonChar = v.XonChar;
  dcb.XoffChar = v.XoffChar;
  dcb.ErrorChar = v.ErrorChar;
}

COMMTIMEOUTS ToCommTimeouts(const TTimeoutValues& v) {
  // Value-initialised before the five fields are copied.
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = v.ReadIntervalTimeout;
  t.ReadTotalTimeoutMultiplier = v.ReadTotalTimeoutMultiplier;
  t.ReadTotalTimeoutConstant = v.ReadTotalTimeoutConstant;
  t.WriteTotalTimeoutMultiplier = v.WriteTotalTimeoutMultiplier;
  t.WriteTotalTimeoutConstant = v.WriteTotalTimeoutConstant;
  return t;
}

}  // namespace serialport
