/*
 * Hands out new ids from three counters, each kept both in a TgParams field and under the
 * [sequence] section of the configuration file. CounterOf maps a kind to its key and member
 * pointer.
 */
#include "core/sequence/sequence.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace core {
namespace {

struct Counter {
  const char16_t* key;
  int TgParams::*field;
};

Counter CounterOf(TSequenceKind kind) {
  switch (kind) {
    case TSequenceKind::CustomerGroup:
      return {u"cgroupsequence", &TgParams::cgroupsequence};
    case TSequenceKind::PhraseType:
      return {u"ptypesequence", &TgParams::ptypesequence};
    case TSequenceKind::SmsFolder:
      return {u"psmsfoldersequence", &TgParams::psmsfoldersequence};
  }
  // Reached only for a value outside the enum.
  throw std::invalid_argument("AllocateSequenceId: unknown sequence");
}

}  // namespace

int AllocateSequenceId(TgParams& params, base::text::TIniFile& config, TSequenceKind kind,
                       std::optional<int> largestIdInUse) {
  const Counter counter = CounterOf(kind);
  constexpr int kMax = std::numeric_limits<int>::max();
  // Checked before the + 1 below, which would otherwise overflow.
  if (largestIdInUse && *largestIdInUse == kMax) throw std::overflow_error("AllocateSequenceId: ids exhausted");
  // For example, record 5, file 7 and largest in use 9 give id 10, and both counters become 11.
  int id = std::max(params.*counter.field, config.ReadInteger(u"sequence", counter.key, 0));
  if (largestIdInUse) id = std::max(id, *largestIdInUse + 1);
  if (id == kMax) throw std::overflow_error("AllocateSequenceId: ids exhausted");
  // The file is written before params, so a throwing write leaves params unchanged and hands out
  // no id.
  config.WriteInteger(u"sequence", counter.key, id + 1);
  params.*counter.field = id + 1;
  return id;
}

}  // namespace core
