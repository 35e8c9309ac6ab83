// The checks before a send and the plan: deduplication, operators, batches,
// sequences, schedule.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "base/text/encoding.h"
#include "core/messaging/send_plan.h"
#include "messaging_params.h"

namespace {

using namespace core::messaging;
using messaging_test::Repeat;
using Strings = std::vector<std::u16string>;

// The milliseconds (123) are part of every sequence, so the regex in
// SequencesAreDistinctAndOfTheirForm and the SequenceValue check depend on this exact value.
const base::text::TDateTime kClock = base::text::EncodeDateTime({2024, 5, 1, 9, 30, 0, 123});
base::text::TDateTime FixedClock() { return kClock; }

// Holds everything PlanSend reads or changes; store is built from params, so params must stay
// declared before it for member initialisation order.
struct PlanState {
  core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store{params};
  TSendRequest request;
  // confirmations counts calls to the confirmation callback, question keeps the last prompt, and
  // answer is what the callback returns.
  int confirmations = 0;
  std::u16string question;
  bool answer = true;

  // A non-empty default so that only the case which blanks the text reaches the blank-content
  // refusal.
  PlanState() { request.Content = u"hello"; }
  // The lambda captures this, so a PlanState must outlive the call; FixedClock makes the sequences
  // in the plan deterministic.
  TPlanResult Plan() {
    return PlanSend(request, store, params,
                    [this](const std::u16string& q) {
                      ++confirmations;
                      question = q;
                      return answer;
                    },
                    FixedClock);
  }
};

// Lets TEST_F bodies use params, store and request directly; the table-driven tests build a fresh
// PlanState per case instead, so cases never share state.
struct PlanFixture : ::testing::Test, PlanState {};

// Cases follow the order the checks fire: the first three refuse before any confirmation, the rest
// only after the user has answered yes.
TEST_F(PlanFixture, RefusalsInOrder) {
  struct Case {
    const char* name;
    std::function<void(PlanState&)> setup;
    TNotice::TKind kind;
    std::u16string text;
    bool asked;  // the confirmation came before the refusal
  } const cases[] = {
      {"empty list", [](PlanState&) {}, TNotice::TKind::Info, u"没有输入手机号码！", false},
      {"blank text",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         f.request.Content = u"  \r\n ";
       },
       TNotice::TKind::Info, u"没有输入短信内容！", false},
      {"single mode, text and signature above the recalculated limit",
       [](PlanState& f) {
         f.store.AddNumbers({u"01012345678"});  // PHS: 56
         // 50 characters plus the 7-character signature make 57, one past the PHS limit of 56;
         // single mode is the default here, so no splitting rescues it.
         f.request.Content = Repeat(u'x', 50);
         f.request.Sign = u"1234567";
         f.request.UseSign = true;
       },
       TNotice::TKind::Info, u"短信内容超长！", false},
      {"small-send allowance used up",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // One recipient against a limit of 1 counts as a small send, and an allowance of 1 is
         // reported used up after the confirmation.
         f.params.SmallSendCount = 1;
         f.params.SmallSendLimit = 1;
       },
       TNotice::TKind::Warning, u"请不用频繁发送小额短信！", true},
      {"PHS at 11 parts, even with no PHS number",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // The part-count check covers PHS whatever the numbers are, so a Mobile-only list is
         // still refused.
         f.request.SingleMode = false;
         f.request.Content = Repeat(u'x', 56 * 11);  // 11 PHS parts of 56 without marks
       },
       TNotice::TKind::Warning, u"短信总长度超过10条，无法发送！", true},
      {"another operator beyond the 11 parts the sequences hold",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // Limits are indexed by operator, 1 being Mobile and 3 PHS; a Mobile limit of 10 gives 12
         // parts for 120 characters, more than the 11 sequences each operator has.
         f.params.SMSLengthLimit = {70, 10, 70, 70};
         f.request.SingleMode = false;
         f.request.Content = Repeat(u'x', 120);  // Mobile: 12 parts; PHS: 2
       },
       TNotice::TKind::Warning, u"短信总长度超过10条，无法发送！", true},
      {"an operator with numbers whose limit cannot split",
       [](PlanState& f) {
         f.store.AddNumbers({u"13012345678"});
         // Unicom, index 0, gets limit 0 while its number 130... is in the list, so the refusal
         // names Unicom and the limit [0].
         f.params.SMSLengthLimit = {0, 70, 70, 56};
         f.request.SingleMode = false;
       },
       TNotice::TKind::Warning, u"联通单条短信可发送字数为[0]，无法拆分短信！", true},
      {"cost above the balance, counted after deduplication",
       [](PlanState& f) {
         // The duplicate Mobile number is dropped before the cost is counted, leaving 2 numbers.
         f.store.AddNumbers({u"13912345678", u"13912345678", u"13012345678"});
         f.request.SingleMode = false;
         f.request.Content = Repeat(u'x', 71);  // 2 parts everywhere
         f.params.Balance = 3.5;                // 2 numbers x 2 parts = 4
       },
       TNotice::TKind::Warning, u"您当前的余额可能不足以发送这批短信，请您充值或重新调整短信内容和号码！", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanState f;
    c.setup(f);
    const TPlanResult r = f.Plan();
    EXPECT_FALSE(r.Plan.has_value());
    ASSERT_TRUE(r.Refusal.has_value());
    EXPECT_EQ(r.Refusal->Kind, c.kind);
    EXPECT_EQ(r.Refusal->Text, c.text);
    EXPECT_EQ(f.confirmations, c.asked ? 1 : 0);
  }
}

// Answering no gives neither a plan nor a refusal; the prompt counts both listed numbers even
// though they are the same.
TEST_F(PlanFixture, AnsweringNoEndsWithoutARefusal) {
  store.AddNumbers({u"13912345678", u"13912345678"});
  answer = false;
  const TPlanResult r = Plan();
  EXPECT_FALSE(r.Plan || r.Refusal);
  EXPECT_EQ(question, u"您确认要发送这一批（共计2个号码）短信吗？");
}

TEST_F(PlanFixture, PassingCases) {
  struct Case {
    const char* name;
    std::function<void(PlanState&)> setup;
  } const cases[] = {
      {"a balance equal to the cost passes",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678", u"13012345678", u"13012345678"});
         f.request.SingleMode = false;
         f.request.Content = Repeat(u'x', 71);
         f.params.Balance = 4;  // 2 numbers after deduplication x 2 parts
       }},
      {"PHS at 10 parts passes",
       [](PlanState& f) {
         f.store.AddNumbers({u"01012345678"});
         f.request.SingleMode = false;
         // 560 characters at the PHS limit of 56 without marks make exactly 10 parts, the most PHS
         // may have.
         f.request.Content = Repeat(u'x', 560);
       }},
      {"Mobile at 11 parts passes when PHS needs 10",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // At a Mobile limit of 51, 560 characters take 11 parts (10 × 51 = 510, 50 left), which
         // passes because only PHS is held to 10.
         f.params.SMSLengthLimit = {70, 51, 70, 56};
         f.request.SingleMode = false;
         f.request.Content = Repeat(u'x', 560);
       }},
      {"a bad limit of an operator without numbers does not matter",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // Only Mobile has a number, so Unicom's 0 and Telecom's -1 are never checked.
         f.params.SMSLengthLimit = {0, 70, -1, 56};
         f.request.SingleMode = false;
       }},
      {"small sends with the offline allowance never refuse",
       [](PlanState& f) {
         f.store.AddNumbers({u"13912345678"});
         // An allowance of 0 makes the small-send check pass.
         f.params.SmallSendCount = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanState f;
    c.setup(f);
    const TPlanResult r = f.Plan();
    EXPECT_FALSE(r.Refusal.has_value()) << (r.Refusal ? base::text::ToUtf8(r.Refusal->Text) : "");
    EXPECT_TRUE(r.Plan.has_value());
  }
}

// The allowance drops from 5 to 4 before the zero balance refuses, so a refused plan still uses
// it; with SmallSendLimit 0 one recipient is above the limit and the count stays.
TEST_F(PlanFixture, SmallSendAllowanceIsUsedEvenWhenALaterCheckRefuses) {
  store.AddNumbers({u"13912345678"});
  params.SmallSendCount = 5;
  params.Balance = 0;
  ASSERT_TRUE(Plan().Refusal.has_value());
  EXPECT_EQ(params.SmallSendCount, 4);
  params.SmallSendLimit = 0;
  Plan();
  EXPECT_EQ(params.SmallSendCount, 4) << "a send above the limit is not small";
}

// Single mode is the default: each of the four part lists holds one part, content then signature,
// with no page mark.
TEST_F(PlanFixture, SingleModeSendsTheWholeTextWithSignatureToEveryOperator) {
  store.AddNumbers({u"13912345678"});
  request.Content = u"明天开会";
  request.Sign = u"【公司】";
  request.UseSign = true;
  const TPlanResult r = Plan();
  ASSERT_TRUE(r.Plan);
  for (const auto& parts : r.Plan->PartLists) EXPECT_EQ(parts, (TPartList{u"明天开会【公司】"}));
}

TEST_F(PlanFixture, OperatorOrderDedupAndBatches) {
  // Six listed, five distinct (13900000001 appears twice); two Unicom and three Mobile numbers.
  store.AddNumbers({u"13900000003", u"13900000001", u"13000000002", u"13900000002", u"13000000001", u"13900000001"});
  const TPlanResult r = Plan();
  ASSERT_TRUE(r.Plan);
  const TSendPlan& p = *r.Plan;
  EXPECT_EQ(p.ListedCount, 6);
  EXPECT_EQ(p.Count(), 5);
  ASSERT_EQ(p.Batches.size(), 2u);
  // Batches follow operator order, not list order, so Unicom (0) comes first even though a Mobile
  // number is listed first.
  EXPECT_EQ(p.Batches[0].Operator, 0) << "Unicom's batch first";
  EXPECT_EQ(p.Batches[0].Count, 2u);
  EXPECT_EQ(p.Batches[1].Operator, 1);
  EXPECT_EQ(p.Batches[1].Count, 3u);
  // Cost 5 is one part for each distinct number.
  EXPECT_EQ(p.Cost, 5);
}

// Zero and negative batch sizes fall back to 1000: 3 numbers fit one batch, and 1001 numbers split
// into 1000 and 1.
TEST(PrepareRecipients, BatchSizeTable) {
  const core::TgParams params = messaging_test::DefaultParams();
  auto mobiles = [](int n) {
    std::vector<TRecipient> out;
    for (int i = 0; i < n; ++i) {
      // Consecutive numbers, so none is dropped as a duplicate.
      const std::string s = std::to_string(13900000000LL + i);
      out.push_back(TRecipient{std::u16string(s.begin(), s.end()), false, 1});
    }
    return out;
  };
  struct Case {
    int batchSize, numbers;
    std::vector<std::size_t> counts;
  } const cases[] = {{2, 5, {2, 2, 1}}, {0, 3, {3}}, {-5, 1001, {1000, 1}}, {1, 3, {1, 1, 1}}, {5, 5, {5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.batchSize);
    TSendPlan plan;
    PrepareRecipients(mobiles(c.numbers), params, c.batchSize, plan);
    std::vector<std::size_t> counts;
    for (const auto& b : plan.Batches) counts.push_back(b.Count);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST(PrepareRecipients, FullBatchesGoAsSoonAsTheyFill) {
  // Batch size 2: Unicom 130.. fills first, then the Mobile numbers; the rest
  // goes at the end in operator order.
  const core::TgParams params = messaging_test::DefaultParams();
  std::vector<TRecipient> list;
  for (const char16_t* n : {u"13000000001", u"13000000002", u"13000000003", u"13900000001", u"13900000002",
                            u"13900000003", u"18900000001"}) {
    list.push_back(TRecipient{n, false, 1});
  }
  TSendPlan plan;
  PrepareRecipients(list, params, 2, plan);
  std::vector<std::pair<int, std::size_t>> got;
  for (const auto& b : plan.Batches) got.emplace_back(b.Operator, b.Count);
  // Expected: Unicom's two filled first, then Mobile's two, then the leftovers 13000000003,
  // 13900000003 and 18900000001 in operator order 0, 1, 2.
  EXPECT_EQ(got, (std::vector<std::pair<int, std::size_t>>{{0, 2}, {1, 2}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST(SendValues, ScheduleText) {
  // An enabled schedule becomes year, month, day, hour and minute with "00" seconds; a disabled
  // one gives an empty string.
  EXPECT_EQ(ScheduleTime(TSchedule{true, 2024, 5, 1, u"09", u"30"}), u"20240501093000");
  EXPECT_EQ(ScheduleTime(TSchedule{false, 2024, 5, 1, u"09", u"30"}), u"");
}

TEST_F(PlanFixture, SequencesAreDistinctAndOfTheirForm) {
  store.AddNumbers({u"13912345678"});
  const TPlanResult r = Plan();
  ASSERT_TRUE(r.Plan);
  std::set<std::u16string> seen;
  // Clock text to the millisecond, then the operator as one digit and the part index unpadded,
  // e.g. operator 0 part 10 gives ...123010; 4 operators × 11 parts give 44 values.
  const std::regex form("20240501093000123([0-3])([0-9]{1,2})");
  for (int op = 0; op < 4; ++op) {
    for (int k = 0; k < 11; ++k) {
      const std::string s = base::text::ToUtf8(r.Plan->Sequences[static_cast<std::size_t>(op)][static_cast<std::size_t>(k)]);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(s, m, form)) << s;
      EXPECT_EQ(std::stoi(m[1].str()), op);
      EXPECT_EQ(std::stoi(m[2].str()), k);
      seen.insert(r.Plan->Sequences[static_cast<std::size_t>(op)][static_cast<std::size_t>(k)]);
    }
  }
  EXPECT_EQ(seen.size(), 44u);
  EXPECT_EQ(SequenceValue(kClock, 0, 1), u"2024050109300012301");
}

}  // namespace
