// The serial line's published settings and how each one lands in the
// platform's device-control block and time-out record. Kept free of the
// platform headers so the mapping is checked natively.
#pragma once

#include <cstdint>
#include <string>

namespace serialport {

enum class TDtrControl : std::uint8_t { DtrEnable, DtrDisable, DtrHandshake };
enum class TRtsControl : std::uint8_t { RtsEnable, RtsDisable, RtsHandshake, RtsTransmissionAvailable };
enum class TByteSize : std::uint8_t { _5, _6, _7, _8 };
enum class TParity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class TStopBits : std::uint8_t { _1, _1_5, _2 };

// Bits of the device-control block's flag word.
namespace dcb_flag {
inline constexpr std::uint32_t Binary = 0x1;
inline constexpr std::uint32_t Parity = 0x2;
inline constexpr std::uint32_t OutxCtsFlow = 0x4;
inline constexpr std::uint32_t OutxDsrFlow = 0x8;
inline constexpr std::uint32_t DtrControlEnable = 0x10;
inline constexpr std::uint32_t DtrControlHandshake = 0x20;
inline constexpr std::uint32_t DsrSensitivity = 0x40;
inline constexpr std::uint32_t TXContinueOnXoff = 0x80;
inline constexpr std::uint32_t OutX = 0x100;
inline constexpr std::uint32_t InX = 0x200;
inline constexpr std::uint32_t ErrorChar = 0x400;
inline constexpr std::uint32_t Null = 0x800;
inline constexpr std::uint32_t RtsControlEnable = 0x1000;
inline constexpr std::uint32_t RtsControlHandshake = 0x2000;
inline constexpr std::uint32_t RtsControlToggle = 0x3000;
}  // namespace dcb_flag

struct TCommSettings {
  std::wstring CommName = L"COM2";
  std::uint32_t BaudRate = 9600;
  bool ParityCheck = false;
  bool Outx_CtsFlow = false;
  bool Outx_DsrFlow = false;
  TDtrControl DtrControl = TDtrControl::DtrEnable;
  bool DsrSensitivity = false;
  bool TxContinueOnXoff = true;
  bool Outx_XonXoffFlow = true;
  bool Inx_XonXoffFlow = true;
  bool ReplaceWhenParityError = false;
  bool IgnoreNullChar = false;
  TRtsControl RtsControl = TRtsControl::RtsEnable;
  std::uint16_t XonLimit = 500;
  std::uint16_t XoffLimit = 500;
  TByteSize ByteSize = TByteSize::_8;
  TParity Parity = TParity::None;
  TStopBits StopBits = TStopBits::_1;
  char XonChar = 17;
  char XoffChar = 19;
  char ReplacedChar = 0;
  std::uint32_t ReadIntervalTimeout = 100;
  std::uint32_t ReadTotalTimeoutMultiplier = 0;
  std::uint32_t ReadTotalTimeoutConstant = 0;
  std::uint32_t WriteTotalTimeoutMultiplier = 0;
  std::uint32_t WriteTotalTimeoutConstant = 0;
};

// The device-control block fields the component writes; EofChar and EvtChar
// are not among them and keep whatever the driver reported.
struct TLineValues {
  std::uint32_t BaudRate;
  std::uint32_t Flags;  // rebuilt from scratch, always with Binary set
  std::uint16_t XonLim;
  std::uint16_t XoffLim;
  std::uint8_t ByteSize;
  std::uint8_t Parity;
  std::uint8_t StopBits;
  char XonChar;
  char XoffChar;
  char ErrorChar;
};

struct TTimeoutValues {
  std::uint32_t ReadIntervalTimeout;
  std::uint32_t ReadTotalTimeoutMultiplier;
  std::uint32_t ReadTotalTimeoutConstant;
  std::uint32_t WriteTotalTimeoutMultiplier;
  std::uint32_t WriteTotalTimeoutConstant;
};

std::uint32_t DcbFlagWord(const TCommSettings& settings);
TLineValues LineValues(const TCommSettings& settings);
TTimeoutValues TimeoutValues(const TCommSettings& settings);

}  // namespace serialport
