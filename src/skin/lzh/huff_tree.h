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
  // rebuilds first once the root has reached MAX_FREQ. Runs once per symbol
  // in the decoder's inner loop, so it is defined here to be inlined.
  inline void Update(int symbol);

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

inline void THuffTree::Update(int symbol) {
  if (freq_[R] == MAX_FREQ) Rebuild();
  int c = prnt_[symbol + T];
  do {
    const std::uint16_t k = ++freq_[c];
    // Keep the sibling property: swap with the last node of a lower count.
    if (k > freq_[c + 1]) {
      int l = c + 1;
      while (k > freq_[l + 1]) ++l;
      freq_[c] = freq_[l];
      freq_[l] = k;

      const int i = son_[c];
      prnt_[i] = static_cast<std::uint16_t>(l);
      if (i < T) prnt_[i + 1] = static_cast<std::uint16_t>(l);

      const int jj = son_[l];
      son_[l] = static_cast<std::uint16_t>(i);
      prnt_[jj] = static_cast<std::uint16_t>(c);
      if (jj < T) prnt_[jj + 1] = static_cast<std::uint16_t>(c);
      son_[c] = static_cast<std::uint16_t>(jj);
      c = l;
    }
    c = prnt_[c];
  } while (c != 0);
}

}  // namespace skin::lzh
