// The delivery-report address: values appended percent-encoded, the base as configured.
#include <gtest/gtest.h>

#include "base/text/encoding.h"
#include "core/history/report_address.h"

namespace {

// Each case checks that user, password and sequence are percent-encoded from their UTF-8 bytes and
// appended after the base, which is kept unchanged. Letters, digits and "-", "_", ".", "~" stay as
// they are, and an empty sequence leaves an empty value at the end.
TEST(ReportAddress, AppendsTheEncodedAccountAndSequence) {
  struct Case {
    const char16_t* user;
    const char16_t* pwd;
    const char16_t* sequence;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"demo", u"demo123", u"20240506070809123",
       u"http://r.test/q?a=1&usr=demo&pwd=demo123&FLD(sousequence).OP(EQUAL)=20240506070809123"},
      {u"a&b c", u"p%w#d=1&x", u"1 2",
       u"http://r.test/q?a=1&usr=a%26b%20c&pwd=p%25w%23d%3D1%26x&FLD(sousequence).OP(EQUAL)=1%202"},
      {u"用户", u"密码", u"",
       u"http://r.test/q?a=1&usr=%E7%94%A8%E6%88%B7&pwd=%E5%AF%86%E7%A0%81&FLD(sousequence).OP(EQUAL)="},
      {u"A-z_0.9~", u"+/?", u"-", u"http://r.test/q?a=1&usr=A-z_0.9~&pwd=%2B%2F%3F&FLD(sousequence).OP(EQUAL)=-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.user));
    EXPECT_EQ(core::ReportAddress(u"http://r.test/q?a=1", c.user, c.pwd, c.sequence), c.expected);
  }
}

// The displayed form takes no password and shows six asterisks in its place. A base ending in "?"
// still gets "&" before the first parameter.
TEST(ReportAddress, TheDisplayedFormHidesThePassword) {
  const std::u16string shown = core::ReportAddressForDisplay(u"http://r.test/q?", u"demo", u"42");
  EXPECT_EQ(shown, u"http://r.test/q?&usr=demo&pwd=******&FLD(sousequence).OP(EQUAL)=42");
}

}  // namespace
