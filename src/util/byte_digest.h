#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string_view>

namespace tolva {

// A 64-bit digest of a run of bytes, fed in pieces of any size: the same
// bytes give the same value however they are cut. It tells a file from the
// same file changed in any byte, not a file from one made to collide.
class ByteDigest {
public:
    void Add(std::string_view bytes);
    // The digest of everything added so far, its length included.
    std::uint64_t Value() const;

private:
    void Mix(std::uint64_t word);

    std::uint64_t m_state = 0x6A09E667F3BCC908ull;
    std::uint64_t m_size = 0;
    std::array<unsigned char, 8> m_tail{};  // the bytes past the last whole word
};

// The digest of bytes read through another stream buffer: a stream over
// this one reads what source holds and each byte is added as it passes.
class DigestingStreamBuf final : public std::streambuf {
public:
    explicit DigestingStreamBuf(std::streambuf& source) : m_source(source) {}

    // Reads what the stream has not yet taken, so that the digest covers the
    // source to its end; false when reading failed.
    bool Drain();
    const ByteDigest& Digest() const { return m_digest; }
    bool Failed() const { return m_failed; }

protected:
    int_type underflow() override;

private:
    std::streambuf& m_source;
    ByteDigest m_digest;
    std::array<char, 1 << 16> m_buffer{};
    bool m_failed = false;
};

}  // namespace tolva
