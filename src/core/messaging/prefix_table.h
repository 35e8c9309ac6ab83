// The operator and validity tests of a whole import at the cost of a table
// look-up: both depend only on a number's first three characters and its
// length, so they are worked out once for every three-digit prefix with the
// shared tests themselves. Building one costs two thousand validity tests,
// so it is built once per change of the prefix lists and passed to what
// classifies numbers (see TRecipientStore::Prefixes).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/params/params.h"

namespace core::messaging {

class TPrefixTable {
 public:
  // Keeps a copy of params' three prefix lists, nothing else of it.
  explicit TPrefixTable(const TgParams& params);
  // Whether params hold the prefix lists this table was built from.
  bool BuiltFrom(const TgParams& params) const;
  // As GetCarrier.
  std::uint8_t Carrier(std::u16string_view number) const;
  // As IsValidPhoneNumber.
  bool IsValid(std::u16string_view number) const;

 private:
  static int PrefixIndex(std::u16string_view s);
  TgParams lists_;  // the prefix lists only
  std::array<std::uint8_t, 1000> carrier_{};
  std::array<bool, 1000> valid11_{};
  std::array<bool, 1000> valid12_{};
};

}  // namespace core::messaging
