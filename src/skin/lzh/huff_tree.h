// The adaptive Huffman tree of LZHUF. Decoder and encoder keep identical
// copies and update them after every symbol, so the code of a symbol follows
// the symbol frequencies seen so far.
#pragma once

#include <array>
#include <cstdint>

#include "skin/lzh/lzh_constants.h"

namespace skin::lzh {

class THuffTree {
 public:
  THuffTree() { Start(); }

  // Every symbol at frequency 1, internal nodes paired in order.
  void Start();
  // Counts one occurrence of `symbol`, keeping nodes ordered by frequency;
  // rebuilds first once the root has reached MAX_FREQ.
  void Update(int symbol);

  // son[n] >= T marks a leaf of symbol son[n] - T; otherwise son[n] and
  // son[n] + 1 are the two children.
  std::uint16_t Son(int node) const { return son_[static_cast<std::size_t>(node)]; }
  // prnt[T + s] is the leaf node of symbol s.
  std::uint16_t Parent(int node) const { return prnt_[static_cast<std::size_t>(node)]; }
  std::uint16_t Freq(int node) const { return freq_[static_cast<std::size_t>(node)]; }

 private:
  void Rebuild();

  std::array<std::uint16_t, T + 1> freq_{};
  std::array<std::uint16_t, T + N_CHAR> prnt_{};
  std::array<std::uint16_t, T> son_{};
};

}  // namespace skin::lzh
