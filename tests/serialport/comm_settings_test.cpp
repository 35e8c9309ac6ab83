/*
 * Pins how TCommSettings becomes the values a port is set up with: the defaults, the DCB flag word
 * that DcbFlagWord builds bit by bit, the line values from LineValues and the time-outs from
 * TimeoutValues. Each test starts from a default-built TCommSettings, changes some fields and
 * compares the result field by field, so a wrong bit or a value in the wrong field shows by name.
 */
#include "serialport/comm_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace serialport;

// Defaults: raw mode, DTR and RTS on, XON/XOFF both ways, sending goes on
// after XOFF.
constexpr std::uint32_t kDefaultFlags = 0x1 | 0x10 | 0x80 | 0x100 | 0x200 | 0x1000;

// The line values are ordinals rather than counts: parity 0 is none and stop bits 0 is one stop
// bit. XON and XOFF are 17 and 19 (0x11 and 0x13), both limits are 500, and only the read interval
// time-out is set, to 100.
TEST(CommSettings, DefaultsMatchTheModemLine) {
  const TCommSettings s;
  EXPECT_EQ(s.CommName, L"COM2");
  EXPECT_EQ(DcbFlagWord(s), kDefaultFlags);
  const TLineValues v = LineValues(s);
  EXPECT_EQ(v.BaudRate, 9600u);
  EXPECT_EQ(v.ByteSize, 8);
  EXPECT_EQ(v.Parity, 0);
  EXPECT_EQ(v.StopBits, 0);
  EXPECT_EQ(v.XonLim, 500);
  EXPECT_EQ(v.XoffLim, 500);
  EXPECT_EQ(v.XonChar, 17);
  EXPECT_EQ(v.XoffChar, 19);
  EXPECT_EQ(v.ErrorChar, 0);
  const TTimeoutValues t = TimeoutValues(s);
  EXPECT_EQ(t.ReadIntervalTimeout, 100u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 0u);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 0u);
}

// One property change with the whole flag word it must give.
struct FlagCase {
  const char* name;
  std::function<void(TCommSettings&)> change;
  std::uint32_t expected;
};

// Each case changes one field from the defaults, so only that field's bits may differ. For
// example, DtrHandshake clears the DTR-enable bit 0x10 and sets 0x20, while
// RtsTransmissionAvailable adds 0x2000 to the default 0x1000, giving 0x3000.
TEST(CommSettings, EachPropertyOwnsItsFlagBits) {
  const FlagCase cases[] = {
      {"ParityCheck", [](TCommSettings& s) { s.ParityCheck = true; }, kDefaultFlags | 0x2},
      {"Outx_CtsFlow", [](TCommSettings& s) { s.Outx_CtsFlow = true; }, kDefaultFlags | 0x4},
      {"Outx_DsrFlow", [](TCommSettings& s) { s.Outx_DsrFlow = true; }, kDefaultFlags | 0x8},
      {"DtrDisable", [](TCommSettings& s) { s.DtrControl = TDtrControl::DtrDisable; },
       kDefaultFlags & ~0x10u},
      {"DtrHandshake", [](TCommSettings& s) { s.DtrControl = TDtrControl::DtrHandshake; },
       (kDefaultFlags & ~0x10u) | 0x20},
      {"DsrSensitivity", [](TCommSettings& s) { s.DsrSensitivity = true; }, kDefaultFlags | 0x40},
      {"TxContinueOnXoff off", [](TCommSettings& s) { s.TxContinueOnXoff = false; },
       kDefaultFlags & ~0x80u},
      {"Outx_XonXoffFlow off", [](TCommSettings& s) { s.Outx_XonXoffFlow = false; },
       kDefaultFlags & ~0x100u},
      {"Inx_XonXoffFlow off", [](TCommSettings& s) { s.Inx_XonXoffFlow = false; },
       kDefaultFlags & ~0x200u},
      {"ReplaceWhenParityError", [](TCommSettings& s) { s.ReplaceWhenParityError = true; },
       kDefaultFlags | 0x400},
      {"IgnoreNullChar", [](TCommSettings& s) { s.IgnoreNullChar = true; }, kDefaultFlags | 0x800},
      {"RtsDisable", [](TCommSettings& s) { s.RtsControl = TRtsControl::RtsDisable; },
       kDefaultFlags & ~0x1000u},
      {"RtsHandshake", [](TCommSettings& s) { s.RtsControl = TRtsControl::RtsHandshake; },
       (kDefaultFlags & ~0x1000u) | 0x2000},
      {"RtsTransmissionAvailable",
       [](TCommSettings& s) { s.RtsControl = TRtsControl::RtsTransmissionAvailable; },
       kDefaultFlags | 0x3000},
  };
  // A fresh TCommSettings each round keeps one case's change out of the next.
  for (const FlagCase& c : cases) {
    TCommSettings s;
    c.change(s);
    EXPECT_EQ(DcbFlagWord(s), c.expected) << c.name;
  }
}

// With the six properties that default to on switched off, bit 0x1 is all that remains of the
// word.
TEST(CommSettings, EveryFlagOffLeavesOnlyRawMode) {
  TCommSettings s;
  s.DtrControl = TDtrControl::DtrDisable;
  s.RtsControl = TRtsControl::RtsDisable;
  s.TxContinueOnXoff = s.Outx_XonXoffFlow = s.Inx_XonXoffFlow = false;
  EXPECT_EQ(DcbFlagWord(s), 0x1u);
}

// The enums map to DCB ordinals: Space is 4, Odd 1, two stop bits 2 and one and a half 1, while
// ByteSize carries its count. ReplacedChar lands in ErrorChar.
TEST(CommSettings, LineValuesCarryOrdinalsAndCharacters) {
  TCommSettings s;
  s.BaudRate = 115200;
  s.ByteSize = TByteSize::_5;
  s.Parity = TParity::Space;
  s.StopBits = TStopBits::_2;
  s.XonLimit = 10;
  s.XoffLimit = 2000;
  s.XonChar = 'Q';
  s.XoffChar = 'S';
  s.ReplacedChar = '?';
  const TLineValues v = LineValues(s);
  EXPECT_EQ(v.BaudRate, 115200u);
  EXPECT_EQ(v.ByteSize, 5);
  EXPECT_EQ(v.Parity, 4);
  EXPECT_EQ(v.StopBits, 2);
  EXPECT_EQ(v.XonLim, 10);
  EXPECT_EQ(v.XoffLim, 2000);
  EXPECT_EQ(v.XonChar, 'Q');
  EXPECT_EQ(v.XoffChar, 'S');
  EXPECT_EQ(v.ErrorChar, '?');

  s.ByteSize = TByteSize::_7;
  s.Parity = TParity::Odd;
  s.StopBits = TStopBits::_1_5;
  EXPECT_EQ(LineValues(s).ByteSize, 7);
  EXPECT_EQ(LineValues(s).Parity, 1);
  EXPECT_EQ(LineValues(s).StopBits, 1);
}

// The values 1 to 5 are distinct, so any two fields swapped in TimeoutValues would show.
TEST(CommSettings, TimeoutsLandInTheirOwnFields) {
  TCommSettings s;
  s.ReadIntervalTimeout = 1;
  s.ReadTotalTimeoutMultiplier = 2;
  s.ReadTotalTimeoutConstant = 3;
  s.WriteTotalTimeoutMultiplier = 4;
  s.WriteTotalTimeoutConstant = 5;
  const TTimeoutValues t = TimeoutValues(s);
  EXPECT_EQ(t.ReadIntervalTimeout, 1u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 2u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 3u);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 4u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 5u);
}

}  // namespace
