#include "ui/dialogs/dialog_result.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using Paths = std::vector<std::u16string>;

// Buffers as the dialog leaves them: its answer written over the name it
// was opened with, the rest of the buffer as it was.
TEST(DialogResult, TheAnswerEndsAtItsNulWhateverTheOldNameLeftBehind) {
  struct Case {
    const char* what;
    std::u16string buffer;
    std::size_t nameOffset;
    bool multiSelect;
    Paths expected;
  } cases[] = {
      {"export after a longer name", std::u16string(u"C:\\out\\p.xls\0.xls\0\0", 19), 7, false, {u"C:\\out\\p.xls"}},
      {"backup after a longer name", std::u16string(u"C:\\bak\\short.mdb\0kup_name.mdb\0\0", 31), 7, false,
       {u"C:\\bak\\short.mdb"}},
      {"first use", std::u16string(u"C:\\bak\\a_long_backup_name.mdb\0\0\0", 32), 7, false,
       {u"C:\\bak\\a_long_backup_name.mdb"}},
      {"one file of a multi-select dialog", std::u16string(u"C:\\in\\a.txt\0old.txt\0\0", 21), 6, true,
       {u"C:\\in\\a.txt"}},
      {"several files", std::u16string(u"C:\\in\0a.txt\0b.txt\0\0", 19), 6, true, {u"C:\\in\\a.txt", u"C:\\in\\b.txt"}},
      {"several files in a drive's root", std::u16string(u"C:\\\0a.txt\0b.txt\0\0", 17), 4, true,
       {u"C:\\a.txt", u"C:\\b.txt"}},
      {"nothing", std::u16string(u"\0\0", 2), 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChosenPaths(c.buffer, c.nameOffset, c.multiSelect), c.expected);
  }
}

}  // namespace
}  // namespace ui
