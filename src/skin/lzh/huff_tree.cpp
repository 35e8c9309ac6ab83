#include "skin/lzh/huff_tree.h"

#include <algorithm>

namespace skin::lzh {

void THuffTree::Start() {
  for (int i = 0; i < N_CHAR; ++i) {
    freq_[i] = 1;
    son_[i] = static_cast<std::uint16_t>(i + T);
    prnt_[i + T] = static_cast<std::uint16_t>(i);
  }
  for (int i = 0, j = N_CHAR; j < T; i += 2, ++j) {
    freq_[j] = static_cast<std::uint16_t>(freq_[i] + freq_[i + 1]);
    son_[j] = static_cast<std::uint16_t>(i);
    prnt_[i] = prnt_[i + 1] = static_cast<std::uint16_t>(j);
  }
  freq_[T] = 0xFFFF;  // sentinel: no count ever passes it
  prnt_[R] = 0;
}

void THuffTree::Rebuild() {
  // Leaves to the front in node order, counts halved (rounded up).
  int j = 0;
  for (int i = 0; i < T; ++i) {
    if (son_[i] >= T) {
      freq_[j] = static_cast<std::uint16_t>((freq_[i] + 1) / 2);
      son_[j] = son_[i];
      ++j;
    }
  }
  // Pair them again, inserting each new node where its count keeps the
  // nodes sorted.
  for (int i = 0, k = 0; j < T; i += 2, ++j) {
    const std::uint16_t f = static_cast<std::uint16_t>(freq_[i] + freq_[i + 1]);
    for (k = j - 1; k > 0 && f < freq_[k]; --k) {
    }
    if (f >= freq_[k]) ++k;
    std::copy_backward(freq_.begin() + k, freq_.begin() + j, freq_.begin() + j + 1);
    std::copy_backward(son_.begin() + k, son_.begin() + j, son_.begin() + j + 1);
    freq_[k] = f;
    son_[k] = static_cast<std::uint16_t>(i);
  }
  for (int i = 0; i < T; ++i) {
    const int k = son_[i];
    if (k >= T) {
      prnt_[k] = static_cast<std::uint16_t>(i);
    } else {
      prnt_[k] = prnt_[k + 1] = static_cast<std::uint16_t>(i);
    }
  }
}

void THuffTree::Update(int symbol) {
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
