/*
 * Builds the device-control flag word, the line values and the time-out values from a settings
 * record; nothing here touches the port.
 */
#include "serialport/comm_settings.h"

namespace serialport {

namespace {
std::uint32_t DtrBits(TDtrControl control) {
  switch (control) {
    case TDtrControl::DtrEnable: return dcb_flag::DtrControlEnable;
    case TDtrControl::DtrDisable: return 0;
    case TDtrControl::DtrHandshake: return dcb_flag::DtrControlHandshake;
  }
  // Reached only by a value outside the enum, which then sets no DTR bits.
  return 0;
}

std::uint32_t RtsBits(TRtsControl control) {
  switch (control) {
    case TRtsControl::RtsEnable: return dcb_flag::RtsControlEnable;
    case TRtsControl::RtsDisable: return 0;
    case TRtsControl::RtsHandshake: return dcb_flag::RtsControlHandshake;
    // Toggle is 0x3000, both RTS bits at once, so the two-bit field gets the value 3.
    case TRtsControl::RtsTransmissionAvailable: return dcb_flag::RtsControlToggle;
  }
  return 0;
}

std::uint32_t If(bool on, std::uint32_t bit) { return on ? bit : 0; }
}  // namespace

// Binary is always set; the defaults give 0x1|0x10|0x80|0x100|0x200|0x1000 = 0x1391.
std::uint32_t DcbFlagWord(const TCommSettings& s) {
  return dcb_flag::Binary | If(s.ParityCheck, dcb_flag::Parity) |
         If(s.Outx_CtsFlow, dcb_flag::OutxCtsFlow) | If(s.Outx_DsrFlow, dcb_flag::OutxDsrFlow) |
         DtrBits(s.DtrControl) | If(s.DsrSensitivity, dcb_flag::DsrSensitivity) |
         If(s.TxContinueOnXoff, dcb_flag::TXContinueOnXoff) |
         If(s.Outx_XonXoffFlow, dcb_flag::OutX) | If(s.Inx_XonXoffFlow, dcb_flag::InX) |
         If(s.ReplaceWhenParityError, dcb_flag::ErrorChar) |
         If(s.IgnoreNullChar, dcb_flag::Null) | RtsBits(s.RtsControl);
}

// ByteSize enumerators count up from 5 bits, so _5 (0) becomes 5 and _8 (3) becomes 8; Parity and
// StopBits pass their ordinal unchanged.
TLineValues LineValues(const TCommSettings& s) {
  return TLineValues{
      .BaudRate = s.BaudRate,
      .Flags = DcbFlagWord(s),
      .XonLim = s.XonLimit,
      .XoffLim = s.XoffLimit,
      .ByteSize = static_cast<std::uint8_t>(static_cast<std::uint8_t>(s.ByteSize) + 5),
      .Parity = static_cast<std::uint8_t>(s.Parity),
      .StopBits = static_cast<std::uint8_t>(s.StopBits),
      .XonChar = s.XonChar,
      .XoffChar = s.XoffChar,
      .ErrorChar = s.ReplacedChar,
  };
}

// Copies the five time-out fields unchanged.
TTimeoutValues TimeoutValues(const TCommSettings& s) {
  return TTimeoutValues{
      .ReadIntervalTimeout = s.ReadIntervalTimeout,
      .ReadTotalTimeoutMultiplier = s.ReadTotalTimeoutMultiplier,
      .ReadTotalTimeoutConstant = s.ReadTotalTimeoutConstant,
      .WriteTotalTimeoutMultiplier = s.WriteTotalTimeoutMultiplier,
      .WriteTotalTimeoutConstant = s.WriteTotalTimeoutConstant,
  };
}

}  // namespace serialport
