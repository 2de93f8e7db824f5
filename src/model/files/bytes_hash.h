#pragma once
// A hash of a file's bytes, fed as they pass on their way in or out (a read
// a chunk at a time, a save's buffer), so that a later save can tell whether
// the file still holds what the window read or wrote without a second read
// of it. The bytes may come cut anywhere: the same bytes give the same hash.
// It tells changes apart as far as chance goes (64 bits, XXH64), not against
// someone who makes two files hash alike on purpose.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvrin {

class BytesHash {
 public:
  BytesHash();
  void Add(std::string_view bytes);
  // The hash of every byte added so far.
  uint64_t Value() const;

 private:
  static constexpr size_t kStripe = 32;
  uint64_t lanes_[4];
  uint64_t length_ = 0;
  unsigned char pending_[kStripe];  // the bytes of a stripe not yet full
  size_t pendingSize_ = 0;
};

// The hash of the bytes in one piece.
uint64_t HashOfBytes(std::string_view bytes);

}  // namespace kelvrin
