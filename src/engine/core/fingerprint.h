#pragma once
// A running 64-bit fingerprint of bytes: what a kept picture was made from (the UI's tiles, the
// shadows of what stands still).

#include <cstdint>
#include <cstring>

namespace engine {

// FNV-1a over 64-bit words, with the tail bytes folded in: fast enough for a few thousand vertices
// or objects a frame.
class Fingerprint {
public:
    void add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            mix(word);
        }
        for (; bytes > 0; --bytes, ++at) mix(*at);
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_ ? hash_ : 1; }  // 0 stays "nothing"

private:
    void mix(std::uint64_t word) {
        hash_ ^= word;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
