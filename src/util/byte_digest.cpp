/*
 * Folds bytes into a 64-bit value one eight-byte word at a time, and lets a stream buffer do so
 * for what is read through it. Words are taken in native byte order, so the value depends on the
 * machine's.
 */
#include "util/byte_digest.h"

#include <cstring>

namespace tolva {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Finished(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

void ByteDigest::Mix(std::uint64_t word) {
    m_state = (m_state ^ word) * kMultiplier;
    m_state ^= m_state >> 29;
}

void ByteDigest::Add(std::string_view bytes) {
    std::size_t p = 0;
    // This many bytes wait in m_tail. With 5 waiting, 6 more complete one word and leave 3.
    std::size_t have = m_size % 8;
    m_size += bytes.size();
    // Whole words by their position in the run, whatever the pieces.
    while (have != 0 && p < bytes.size()) {
        m_tail[have++] = static_cast<unsigned char>(bytes[p++]);
        if (have == 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, m_tail.data(), 8);
            Mix(w);
            have = 0;
        }
    }
    for (; p + 8 <= bytes.size(); p += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + p, 8);
        Mix(w);
    }
    for (std::size_t k = 0; p < bytes.size(); ++k) m_tail[k] = static_cast<unsigned char>(bytes[p++]);
}

std::uint64_t ByteDigest::Value() const {
    std::uint64_t w = 0;
    const std::size_t have = m_size % 8;
    // Only the waiting bytes count; the rest of m_tail may be stale. m_size tells a zero byte at
    // the end from none.
    std::memcpy(&w, m_tail.data(), have);
    return Finished((m_state ^ w) * kMultiplier ^ m_size);
}

DigestingStreamBuf::int_type DigestingStreamBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::streamsize n = 0;
    try {
        n = m_source.sgetn(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    } catch (...) {
        // The reader sees a plain end of input; only m_failed tells it from a real one.
        m_failed = true;
        return traits_type::eof();
    }
    if (n <= 0) return traits_type::eof();
    m_digest.Add(std::string_view(m_buffer.data(), static_cast<std::size_t>(n)));
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + n);
    return traits_type::to_int_type(*gptr());
}

bool DigestingStreamBuf::Drain() {
    // The dropped characters were digested when underflow filled the buffer, so none is missed or
    // counted twice.
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
    while (underflow() != traits_type::eof()) setg(m_buffer.data(), egptr(), egptr());
    return !m_failed;
}

}  // namespace tolva
