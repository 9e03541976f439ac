#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {

// A text made of runs of another text (its base) and of new bytes, in
// order: a rewrite that keeps nearly all of a large file holds where the
// kept runs lie, not a copy of them, so that writing it back costs no
// second file's worth of memory. Adjacent runs of the base are one piece.
class SplicedText {
public:
    SplicedText() = default;
    explicit SplicedText(std::string_view base) : m_base(base) {}

    // A run of the base, which must lie within it.
    void Keep(std::string_view run);
    // New bytes after what is there.
    void Add(std::string_view bytes);

    std::size_t Size() const { return m_size; }
    // The pieces in order, valid as long as the base and this text are.
    std::vector<std::string_view> Pieces() const;
    // The whole text as one string.
    std::string Str() const;

private:
    struct Piece {
        bool base = false;
        std::size_t begin = 0, size = 0;
    };
    std::string_view m_base;
    std::string m_added;
    std::vector<Piece> m_pieces;
    std::size_t m_size = 0;
};

}  // namespace tolva
