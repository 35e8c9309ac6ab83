/*
 * Turns bytes into a packed stream in two stages: ParseLzhTokens does a hash-chained greedy LZSS
 * parse, and TLzhTokenWriter codes each token with its own THuffTree, updated after every symbol
 * exactly as the decoder updates its copy. LzhEncode joins the two and PackSkinFile adds the size
 * header. Because both sides start from the same tree and the same blank ring, the tokens must
 * reach the writer in parse order.
 */
#include "skin/pack/lzh_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "skin/lzh/lzh_constants.h"
#include "skin/lzh/lzh_tables.h"

namespace skin {

using namespace skin::lzh;

void TLzhTokenWriter::PutBits(int count, std::uint32_t bits) {
  for (int i = count - 1; i >= 0; --i) {
    // Bits accumulate MSB first and a byte is appended once eight are held, so putlen_ is below 8
    // between calls.
    putbuf_ = (putbuf_ << 1) | ((bits >> i) & 1U);
    if (++putlen_ == 8) {
      out_.push_back(static_cast<std::uint8_t>(putbuf_));
      putbuf_ = 0;
      putlen_ = 0;
    }
  }
}

void TLzhTokenWriter::EncodeSymbol(int symbol) {
  // Walk leaf to root; an odd node index is the second child (bit 1). The
  // path can be deeper than a machine word, so it is kept bit by bit.
  std::array<std::uint8_t, T> path{};
  int depth = 0;
  int node = tree_.Parent(symbol + T);
  do {
    path[static_cast<std::size_t>(depth++)] = static_cast<std::uint8_t>(node & 1);
    node = tree_.Parent(node);
  } while (node != R);
  while (depth > 0) PutBits(1, path[static_cast<std::size_t>(--depth)]);
  // Updating only after the code is written matches the decoder, which updates after reaching the
  // leaf.
  tree_.Update(symbol);
}

void TLzhTokenWriter::Literal(std::uint8_t byte) { EncodeSymbol(byte); }

void TLzhTokenWriter::Match(int length, int distance) {
  if (length < THRESHOLD + 1 || length > F || distance < 1 || distance > N) {
    throw std::invalid_argument("LZH match out of range");
  }
  EncodeSymbol(length + kMatchLengthBias);
  // The decoder reads back position = distance - 1; distance 100 gives position 99, upper value 1
  // and low six bits 35.
  const int position = distance - 1;
  const int upper = position >> 6;
  const int prefixLength = p_len[static_cast<std::size_t>(upper)];
  // The prefix is stored left-aligned, so shifting right by 8 - length leaves just its bits for
  // PutBits.
  PutBits(prefixLength, static_cast<std::uint32_t>(p_code[static_cast<std::size_t>(upper)]) >>
                            (8 - prefixLength));
  PutBits(6, static_cast<std::uint32_t>(position & 0x3F));
}

std::vector<std::uint8_t> TLzhTokenWriter::Finish() {
  // Zero bits are harmless padding since the decoder stops by the output count, not at the end of
  // the input.
  if (putlen_ > 0) PutBits(8 - putlen_, 0);
  return std::move(out_);
}

namespace {

constexpr int kHashBits = 15;
// Caps the candidates tried per position, so a longer match further down the chain can be missed.
constexpr int kMaxChain = 256;

std::uint32_t Hash3(const std::uint8_t* p) {
  return ((static_cast<std::uint32_t>(p[0]) << 10) ^ (static_cast<std::uint32_t>(p[1]) << 5) ^
          p[2]) & ((1U << kHashBits) - 1);
}

}  // namespace

std::vector<TLzhToken> ParseLzhTokens(std::span<const std::uint8_t> data) {
  // The decoder's ring starts with N - F blanks; laid in front of the data
  // they are a dictionary like any produced bytes. The zeros beyond them are
  // never referenced.
  const std::size_t prefix = kStartPosition;
  std::vector<std::uint8_t> ext(prefix + data.size());
  std::fill(ext.begin(), ext.begin() + static_cast<std::ptrdiff_t>(prefix), kBlank);
  std::copy(data.begin(), data.end(), ext.begin() + static_cast<std::ptrdiff_t>(prefix));

  std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
  std::vector<std::int64_t> prev(ext.size(), -1);
  auto insert = [&](std::size_t pos) {
    // Positions with fewer than three bytes after them cannot be hashed and are left out of the
    // chains.
    if (pos + 2 >= ext.size()) return;
    const std::uint32_t h = Hash3(&ext[pos]);
    prev[pos] = head[h];
    head[h] = static_cast<std::int64_t>(pos);
  };
  // Enough of the blank area to serve runs of blanks at the start.
  for (std::size_t pos = prefix - F; pos < prefix; ++pos) insert(pos);

  std::vector<TLzhToken> tokens;
  std::size_t cur = prefix;
  while (cur < ext.size()) {
    const std::size_t remaining = ext.size() - cur;
    int bestLength = 0;
    std::size_t bestSource = 0;
    if (remaining >= static_cast<std::size_t>(THRESHOLD + 1)) {
      const std::size_t maxLength = std::min<std::size_t>(F, remaining);
      std::int64_t candidate = head[Hash3(&ext[cur])];
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const auto source = static_cast<std::size_t>(candidate);
        // Chains run newest to oldest, so once one candidate is too far back all later ones are
        // too.
        if (cur - source > static_cast<std::size_t>(N)) break;
        // Overlapping copies are fine: the decoder produces each byte before
        // it reads it again.
        std::size_t length = 0;
        while (length < maxLength && ext[source + length] == ext[cur + length]) ++length;
        if (static_cast<int>(length) > bestLength) {
          bestLength = static_cast<int>(length);
          bestSource = source;
          if (length == maxLength) break;
        }
        candidate = prev[source];
      }
    }
    if (bestLength > THRESHOLD) {
      // For "aaaaa" the parse is the literal 'a', then a match of length 4 at distance 1 that
      // overlaps its own output.
      tokens.push_back({bestLength, static_cast<int>(cur - bestSource), 0});
      for (int k = 0; k < bestLength; ++k) insert(cur + static_cast<std::size_t>(k));
      cur += static_cast<std::size_t>(bestLength);
    } else {
      tokens.push_back({0, 0, ext[cur]});
      insert(cur);
      ++cur;
    }
  }
  return tokens;
}

std::vector<std::uint8_t> LzhEncode(std::span<const std::uint8_t> data) {
  TLzhTokenWriter writer;
  for (const TLzhToken& token : ParseLzhTokens(data)) {
    if (token.length == 0) {
      writer.Literal(token.literal);
    } else {
      writer.Match(token.length, token.distance);
    }
  }
  return writer.Finish();
}

std::vector<std::uint8_t> PackSkinFile(std::span<const std::uint8_t> unpacked) {
  if (unpacked.size() > 0x7FFFFFFFU) throw std::length_error("skin container too large");
  const auto size = static_cast<std::uint32_t>(unpacked.size());
  std::vector<std::uint8_t> file = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                    static_cast<std::uint8_t>(size >> 16),
                                    static_cast<std::uint8_t>(size >> 24)};
  const std::vector<std::uint8_t> body = LzhEncode(unpacked);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace skin
