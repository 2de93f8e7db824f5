/*
 * Hashes bytes step by step. Add feeds whole 32-byte stripes into four lanes and keeps any
 * leftover in pending_. Value finishes from a copy of that state, so Add may go on afterwards.
 * Leftover bytes always complete a stripe before any new stripe is taken, so cutting the input
 * differently gives the same hash.
 */
#include "model/files/bytes_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kelvrin {

namespace {

constexpr uint64_t kP1 = 11400714785074694791ull, kP2 = 14029467366897019727ull,
                   kP3 = 1609587929392839161ull, kP4 = 9650029242287828579ull,
                   kP5 = 2870177450012600261ull;

// The words are taken in little-endian order on every machine, so a hash
// does not depend on where it was made.
uint64_t Word64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return std::endian::native == std::endian::little ? v : __builtin_bswap64(v);
}
uint64_t Word32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return std::endian::native == std::endian::little ? v : __builtin_bswap32(v);
}

uint64_t Round(uint64_t lane, uint64_t word) {
  return std::rotl(lane + word * kP2, 31) * kP1;
}

uint64_t Merge(uint64_t hash, uint64_t lane) {
  return (hash ^ Round(0, lane)) * kP1 + kP4;
}

}  // namespace

BytesHash::BytesHash() : lanes_{kP1 + kP2, kP2, 0, 0 - kP1} {}

void BytesHash::Add(std::string_view bytes) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  length_ += n;
  // Bytes left from an earlier call are filled up first. If the stripe is still short, Add
  // returns: 20 pending bytes plus a 5-byte Add leave 25 pending.
  if (pendingSize_ > 0) {
    const size_t take = std::min(n, kStripe - pendingSize_);
    std::memcpy(pending_ + pendingSize_, p, take);
    pendingSize_ += take;
    p += take;
    n -= take;
    if (pendingSize_ < kStripe) return;
    for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Word64(pending_ + 8 * i));
    pendingSize_ = 0;
  }
  // Four lanes side by side: the multiplications of one stripe do not wait
  // on each other.
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (; n >= kStripe; p += kStripe, n -= kStripe) {
    a = Round(a, Word64(p));
    b = Round(b, Word64(p + 8));
    c = Round(c, Word64(p + 16));
    d = Round(d, Word64(p + 24));
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
  // At most 31 bytes are left here, and they wait for the next Add or for Value.
  std::memcpy(pending_, p, n);
  pendingSize_ = n;
}

uint64_t BytesHash::Value() const {
  uint64_t h;
  // With fewer than 32 bytes in all, the lanes were never used and a fixed start value stands in
  // for them.
  if (length_ >= kStripe) {
    h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
        std::rotl(lanes_[3], 18);
    for (uint64_t lane : lanes_) h = Merge(h, lane);
  } else {
    h = kP5;
  }
  h += length_;
  const unsigned char* p = pending_;
  size_t n = pendingSize_;
  // The tail is mixed in 8-byte steps, then one 4-byte step, then single bytes: 13 pending bytes
  // take one step of each.
  for (; n >= 8; p += 8, n -= 8) h = std::rotl(h ^ Round(0, Word64(p)), 27) * kP1 + kP4;
  if (n >= 4) {
    h = std::rotl(h ^ (Word32(p) * kP1), 23) * kP2 + kP3;
    p += 4;
    n -= 4;
  }
  for (; n > 0; ++p, --n) h = std::rotl(h ^ (*p * kP5), 11) * kP1;
  // These final shifts and multiplications spread every input bit across the whole result.
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

uint64_t HashOfBytes(std::string_view bytes) {
  BytesHash hash;
  hash.Add(bytes);
  return hash.Value();
}

}  // namespace kelvrin
