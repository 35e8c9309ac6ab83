// Ids for new address-book groups, phrase types and message folders, taken
// from the [sequence] counters of the configuration file so that no id is
// ever handed out twice, not even after a crash: the counter is written to
// the file before the id is returned.
#pragma once

#include <optional>

#include "core/params/params.h"
#include "base/text/ini_file.h"

namespace core {

enum class TSequenceKind {
  CustomerGroup,  // [sequence] cgroupsequence, gParam.cgroupsequence
  PhraseType,     // [sequence] ptypesequence, gParam.ptypesequence
  SmsFolder,      // [sequence] psmsfoldersequence, gParam.psmsfoldersequence
};

// The id to use: the largest of the record's counter, the file's counter and
// largestIdInUse + 1 (the caller's table may hold ids from a run whose
// counter was lost). The counter in the record and in the file becomes id + 1
// before the id is returned. Throws std::runtime_error when the file cannot
// be written (no id is handed out then) and std::overflow_error when the ids
// are exhausted.
int AllocateSequenceId(TgParams& params, base::text::TIniFile& config, TSequenceKind kind,
                       std::optional<int> largestIdInUse = std::nullopt);

}  // namespace core
