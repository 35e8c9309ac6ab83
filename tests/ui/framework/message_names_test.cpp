// Message names for logs and failure output.
#include "ui/message_names.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// Covered here: system names, the framework's CM_ and CN_ names, and offsets from WM_USER, WM_APP,
// CM_BASE or CN_BASE for numbers without a name. Any other number comes out as four-digit hex.
TEST(MessageNameTest, NamesSystemFrameworkAndRangedNumbers) {
  const struct {
    UINT msg;
    const char* name;
  } cases[] = {
      {0x000F, "WM_PAINT"},          {0x0111, "WM_COMMAND"},        {0x0100, "WM_KEYDOWN"},
      {0x0082, "WM_NCDESTROY"},      {0x02A3, "WM_MOUSELEAVE"},     {0x0000, "WM_NULL"},
      {0xB005, "CM_DIALOGKEY"},      {0xB00B, "CM_VISIBLECHANGED"}, {0xB00C, "CM_ENABLEDCHANGED"},
      {0xB013, "CM_MOUSEENTER"},     {0xB014, "CM_MOUSELEAVE"},     {0xB033, "CM_RECREATEWND"},
      {0xBC4E, "CN_NOTIFY"},         {0xBD11, "CN_COMMAND"},        {0xBD15, "CN_VSCROLL"},
      {0x0400, "WM_USER+0"},         {0x0465, "WM_USER+101"},       {0x8007, "WM_APP+7"},
      {0xB0FF, "CM_BASE+0x00FF"},    {0xBC01, "CN_BASE+0x0001"},    {0x03FE, "0x03FE"},
      {0xC123, "0xC123"},
  };
  // std::hex makes a failure print the message number in hex, like the expected names.
  for (const auto& c : cases) EXPECT_EQ(MessageName(c.msg), c.name) << std::hex << c.msg;
}

}  // namespace
}  // namespace ui::testing
