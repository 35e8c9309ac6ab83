#include "core/callerid/callerid_reader.h"

#include <bit>

namespace core {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsControl(s.back())) s.remove_suffix(1);
  return s;
}


// The value of a tagged line: after the tag and one separator character.
std::string_view ValueAfter(std::string_view line, std::string_view tag) {
  const std::size_t skip = tag.size() + 1;
  return line.size() <= skip ? std::string_view() : Trim(line.substr(skip));
}

}  // namespace

std::vector<TCallerIdReport> TCallerIdReader::Feed(std::string_view bytes) {
  std::vector<TCallerIdReport> reports;
  for (const char c : bytes) {
    if (IsLineEnd(c)) {
      if (!FDiscarding) EndLine(reports);
      FDiscarding = false;
      FLine.clear();
      FLineBytes = 0;
    } else if (FDiscarding) {
      ++FNoise;  // the rest of an over-long line
    } else if (FLine.size() >= MaxLineLength && c != ' ') {
      FDiscarding = true;
      FNoise += FLineBytes + 1;
      FLine.clear();
      FLine.shrink_to_fit();
      FLineBytes = 0;
    } else {
      ++FLineBytes;
      if (c != ' ') FLine.push_back(c);  // blanks are dropped
    }
  }
  return reports;
}

void TCallerIdReader::EndLine(std::vector<TCallerIdReport>& reports) {
  const std::string_view line = Trim(FLine);
  if (line.empty()) return;
  if (line.starts_with("DATE") || line.starts_with("RING")) {
    FHasNumber = FHasTime = false;
    return;
  }
  if (line.starts_with("NMBR")) {
    FNumber = std::string(ValueAfter(line, "NMBR"));
    FHasNumber = true;
  } else if (line.starts_with("TIME")) {
    FTime = std::string(ValueAfter(line, "TIME"));
    FHasTime = true;
  } else {
    if (!line.starts_with("NAME") && !line.starts_with("MESG")) FNoise += FLineBytes;
    return;
  }
  if (FHasNumber && FHasTime) {
    reports.push_back({FNumber, FTime});
    FHasNumber = FHasTime = false;
  }
}

bool NoiseNoteDue(std::size_t before, std::size_t after) {
  if (after < kFirstNoiseNote || after <= before) return false;
  return std::bit_floor(after) > before;
}

}  // namespace core
