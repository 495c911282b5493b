#pragma once
// Each distinct text of a grid once: cells hold small handles, and most cells repeat a few texts.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ssq {

class TextPool {
 public:
  using Id = std::uint32_t;  // 0 is the empty text
  // A text's 64-bit hash; a pool may be given another, to make chosen texts meet in its table.
  using Hash = std::uint64_t (*)(std::string_view text);
  static std::uint64_t defaultHash(std::string_view text);

  explicit TextPool(Hash hash = &defaultHash);
  // The handle of the text, added when new.
  Id id(std::string_view text);
  // The text of a handle; valid until the pool is cleared or kept to fewer texts.
  const std::string& text(Id id) const { return texts_[id]; }
  // How many handles there are, the empty text's included.
  std::size_t size() const { return texts_.size(); }
  void clear();
  // Keeps only the texts whose handles the visitor is shown, renumbered from 1 in the order first
  // shown: keep(visit) calls visit(remap) once, and remap(id) gives an old handle's new one.
  template <typename Visit>
  void keep(Visit&& visit);

 private:
  void rehash(std::size_t slots);
  Id add(std::string_view text, std::uint64_t h);

  Hash hash_;
  std::deque<std::string> texts_;
  std::vector<std::uint64_t> hashes_;  // by handle
  std::vector<Id> slots_;              // open addressing over the hashes, 0 = free; a power of two long
};

template <typename Visit>
void TextPool::keep(Visit&& visit) {
  std::vector<Id> renumbered(texts_.size(), 0);
  std::deque<std::string> kept(1);
  std::vector<std::uint64_t> keptHashes(1, 0);
  visit([&](Id old) -> Id {
    if (old == 0) return 0;
    Id& to = renumbered[old];
    if (to == 0) {
      to = static_cast<Id>(kept.size());
      kept.push_back(std::move(texts_[old]));
      keptHashes.push_back(hashes_[old]);
    }
    return to;
  });
  texts_ = std::move(kept);
  hashes_ = std::move(keptHashes);
  rehash(slots_.size());
}

}  // namespace ssq
