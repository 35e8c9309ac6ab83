/*
 * Maps each fault mode to and from its command-line name through one table of seven pairs, so
 * parsing and printing always use the same spellings.
 */
#include "faults.h"

#include <array>
#include <utility>

namespace standin {

namespace {
constexpr std::array<std::pair<std::string_view, FaultMode>, 7> kModes = {{
    {"none", FaultMode::None},
    {"soap", FaultMode::SoapFault},
    {"http500", FaultMode::Http500},
    {"malformed", FaultMode::Malformed},
    {"truncated", FaultMode::Truncated},
    {"slow", FaultMode::Slow},
    {"drop", FaultMode::Drop},
}};
}  // namespace

std::optional<FaultMode> ParseFaultMode(std::string_view name) {
  for (const auto& [text, mode] : kModes)
    if (text == name) return mode;
  return std::nullopt;
}

std::string_view FaultModeName(FaultMode mode) {
  for (const auto& [text, m] : kModes)
    if (m == mode) return text;
  // A mode missing from the table prints as "?" rather than as an empty name.
  return "?";
}

}  // namespace standin
