/*
 * Interns texts as small handles. `id` hashes a text and probes the power-of-two slot table
 * linearly from the hash's low bits. On reaching a free slot, `add` appends the text, and the
 * handle is its position in `texts_`. Handle 0 is the empty text and also marks a free slot, so it
 * is never stored in the table.
 */
#include "platform/grid/text_pool.h"

#include <cstring>

namespace ssq {

namespace {
constexpr std::size_t kFirstSlots = 64;
}

TextPool::TextPool(Hash hash) : hash_(hash) {
  clear();
}

void TextPool::clear() {
  // The empty text takes index 0, so real handles start at 1 and a zero slot can only mean free.
  texts_.assign(1, std::string());
  hashes_.assign(1, 0);
  slots_.assign(kFirstSlots, 0);
}

// Eight bytes at a time, each mixed in by a multiply: grid texts are short.
std::uint64_t TextPool::defaultHash(std::string_view text) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = text.size() * kMul;
  const char* p = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    std::uint64_t chunk = 0;
    const std::size_t take = n < 8 ? n : 8;
    // A tail under eight bytes leaves the rest of the chunk zero; seeding h with the length keeps
    // such a text apart from the same bytes followed by zeros.
    std::memcpy(&chunk, p, take);
    h = (h ^ chunk) * kMul;
    h ^= h >> 29;
    p += take;
    n -= take;
  }
  return h;
}

TextPool::Id TextPool::id(std::string_view text) {
  if (text.empty()) return 0;
  const std::uint64_t h = hash_(text);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Id id = slots_[i];
    if (id == 0) return add(text, h);
    if (hashes_[id] == h && texts_[id] == text) return id;
  }
}

TextPool::Id TextPool::add(std::string_view text, std::uint64_t h) {
  const auto id = static_cast<Id>(texts_.size());
  texts_.emplace_back(text);
  hashes_.push_back(h);
  // At most half the slots taken, so a search ends soon on a free one.
  if (texts_.size() * 2 > slots_.size()) {
    rehash(slots_.size() * 2);
  } else {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = id;
  }
  return id;
}

// Halves the requested size while under a quarter is used, never below 64, then doubles until at
// most half is used: 11 handles asked for 512 slots end at 64.
void TextPool::rehash(std::size_t slots) {
  while (slots > kFirstSlots && texts_.size() * 4 < slots) slots /= 2;
  while (texts_.size() * 2 > slots) slots *= 2;
  slots_.assign(slots, 0);
  const std::size_t mask = slots - 1;
  for (Id id = 1; id < texts_.size(); ++id) {
    std::size_t i = hashes_[id] & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = id;
  }
}

}  // namespace ssq
