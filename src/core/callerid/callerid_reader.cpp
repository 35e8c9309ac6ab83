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

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the line starts with the tag, whatever the case of its letters.
bool HasTag(std::string_view line, std::string_view tag) {
  if (line.size() < tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (AsciiUpper(line[i]) != tag[i]) return false;
  return true;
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
      // CR LF (or LF CR) is one line end; CR CR and LF LF end an empty line.
      if (FLastLineEnd != 0 && FLastLineEnd != c) {
        FLastLineEnd = 0;
        continue;
      }
      FLastLineEnd = c;
      if (!FDiscarding) EndLine(reports);
      FDiscarding = false;
      FLine.clear();
      FLineBytes = 0;
      continue;
    }
    FLastLineEnd = 0;
    if (FDiscarding) {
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

void TCallerIdReader::EndReport(std::vector<TCallerIdReport>& reports) {
  // A number without a time is still a call: some lines deliver the number
  // alone. A time without a number is none.
  if (FHasNumber) reports.push_back({FNumber, FHasTime ? FTime : std::string()});
  FHasNumber = FHasTime = false;
}

void TCallerIdReader::EndLine(std::vector<TCallerIdReport>& reports) {
  const std::string_view line = Trim(FLine);
  if (line.empty() || HasTag(line, "DATE") || HasTag(line, "RING")) {
    EndReport(reports);
    return;
  }
  if (HasTag(line, "NMBR")) {
    if (FHasNumber) EndReport(reports);
    FNumber = std::string(ValueAfter(line, "NMBR"));
    FHasNumber = true;
  } else if (HasTag(line, "TIME")) {
    FTime = std::string(ValueAfter(line, "TIME"));
    FHasTime = true;
  } else {
    if (!HasTag(line, "NAME") && !HasTag(line, "MESG")) FNoise += FLineBytes;
    return;
  }
  if (FHasNumber && FHasTime) EndReport(reports);
}

bool NoiseNoteDue(std::size_t before, std::size_t after) {
  if (after < kFirstNoiseNote || after <= before) return false;
  return std::bit_floor(after) > before;
}

}  // namespace core
