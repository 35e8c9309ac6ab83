/*
 * Tests of AllocateSequenceId, which hands out the id kept in a TgParams counter, advances the
 * counter and writes the next value to the [sequence] section of config.ini before returning. Each
 * kind has its own counter and key. A later run that loads its params from the file goes on from
 * the stored value, since every handout already reached the disk. An optional largest id in use
 * pushes the result past it. A failed write or an id with no next int throws and leaves the
 * counter alone.
 */
#include "core/sequence/sequence.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/temp_folder.h"

namespace core {
namespace {

// Each test gets a fresh scratch folder, and a TIniFile on a config.ini there that does not exist
// yet.
class SequenceTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
  base::text::TIniFile config_{folder_ / "config.ini"};
};

TEST_F(SequenceTest, EachIdIsPersistedBeforeItIsHandedOut) {
  TgParams params;
  params.cgroupsequence = 5;
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::CustomerGroup), 5);
  EXPECT_EQ(params.cgroupsequence, 6);
  // A second TIniFile opened on the same file name shows the 6 reached the disk and is not only
  // held in config_.
  EXPECT_EQ(base::text::TIniFile(config_.FileName()).ReadInteger(u"sequence", u"cgroupsequence", 0), 6);
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::CustomerGroup), 6);
  // The other two counters are 0 in a fresh TgParams, so each first hands out 0 and stores 1;
  // allocating customer groups did not move them.
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::PhraseType), 0);
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::SmsFolder), 0);
  EXPECT_EQ(config_.ReadInteger(u"sequence", u"ptypesequence", 0), 1);
  EXPECT_EQ(config_.ReadInteger(u"sequence", u"psmsfoldersequence", 0), 1);
}

TEST_F(SequenceTest, ARestartAfterACrashNeverReusesAnId) {
  TgParams firstRun;
  LoadParams(firstRun, config_, nullptr);
  const int a = AllocateSequenceId(firstRun, config_, TSequenceKind::SmsFolder);
  const int b = AllocateSequenceId(firstRun, config_, TSequenceKind::SmsFolder);
  // The process dies here: no write-back at exit.
  TgParams secondRun;
  // LoadParams reads back the counter the last allocation stored, so c follows b even though
  // nothing was written back at exit.
  LoadParams(secondRun, config_, nullptr);
  const int c = AllocateSequenceId(secondRun, config_, TSequenceKind::SmsFolder);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_GT(c, b);
}

TEST_F(SequenceTest, SkipsPastTheLargestIdInUseAndAStaleRecord) {
  TgParams params;
  params.ptypesequence = 2;
  // The largest id in use wins over a lower counter: with counter 2 and 40 in use the result is 40
  // + 1 = 41, and 42 is stored.
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::PhraseType, 40), 41);
  params.ptypesequence = 0;  // a record that lags behind the file
  // The file still holds 42 from the call above, so a counter of 0 and 3 in use give 42, not 4.
  EXPECT_EQ(AllocateSequenceId(params, config_, TSequenceKind::PhraseType, 3), 42);
}

TEST_F(SequenceTest, NoIdWhenTheCounterCannotBePersisted) {
  // The folder "missing" is never created, so writing the counter fails.
  base::text::TIniFile nowhere(folder_ / "missing" / "config.ini");
  TgParams params;
  params.cgroupsequence = 7;
  EXPECT_THROW(AllocateSequenceId(params, nowhere, TSequenceKind::CustomerGroup), std::runtime_error);
  // The counter stays 7: it only advances once the next value has been stored.
  EXPECT_EQ(params.cgroupsequence, 7);
}

TEST_F(SequenceTest, RefusesToWrapAround) {
  TgParams params;
  // INT_MAX could be handed out, but the next value to store would not fit in an int.
  params.cgroupsequence = std::numeric_limits<int>::max();
  EXPECT_THROW(AllocateSequenceId(params, config_, TSequenceKind::CustomerGroup), std::overflow_error);
  params.cgroupsequence = 0;
  // An id in use of INT_MAX would need INT_MAX + 1 as the result.
  EXPECT_THROW(AllocateSequenceId(params, config_, TSequenceKind::CustomerGroup, std::numeric_limits<int>::max()),
               std::overflow_error);
}

}  // namespace
}  // namespace core
