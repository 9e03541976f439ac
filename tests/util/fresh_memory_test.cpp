#include "util/fresh_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tolva {
namespace {

// Readying memory never changes what it holds, whatever the range: within a
// page, across many pages, starting and ending mid-page, or empty.
TEST(FreshMemory, KeepsWhatTheMemoryHolds) {
    std::vector<unsigned char> block((std::size_t{3} << 20) + 12345);
    for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<unsigned char>(k * 7 + 1);
    const std::vector<unsigned char> before = block;
    struct Range {
        std::size_t from, bytes;
    };
    for (const Range r :
         {Range{0, block.size()}, Range{1, 100}, Range{4097, (std::size_t{2} << 20) + 3}, Range{5, 0}}) {
        PrepareFreshMemory(block.data() + r.from, r.bytes);
        EXPECT_EQ(block, before) << "from " << r.from << ", " << r.bytes << " bytes";
    }
    PrepareFreshMemory(nullptr, 0);
}

// The helper that brings pages in beside their owner never writes where the
// owner has claimed: an owner filling a fresh block chunk by chunk, claiming
// each chunk first, finds every byte as it wrote it, and the bytes below the
// mark it started from as they were. Chunks of whole pages and of odd
// sizes; a block smaller than a page; a start from the middle; a stop half
// way, after which the owner fills the rest unclaimed; a second start on
// the same helper.
TEST(FreshPages, NeverWritesWhereTheOwnerClaimed) {
    struct Case {
        std::size_t bytes, chunk, filled, stopAt;
    };
    const std::size_t mb = std::size_t{1} << 20;
    const auto pattern = [](std::size_t k) { return static_cast<unsigned char>(0x80 | (k * 7 % 127)); };
    FreshPages pages;
    for (const Case c : {Case{40 * mb, 64 << 10, 0, 0}, Case{3 * mb + 123, 1000, 0, 0}, Case{100, 7, 0, 0},
                         Case{9 * mb, 4096 * 3 + 5, 2 * mb + 11, 0}, Case{30 * mb, 64 << 10, 0, 12 * mb}}) {
        const std::unique_ptr<unsigned char[]> block(new unsigned char[c.bytes]);
        unsigned char* const p = block.get();
        for (std::size_t k = 0; k < c.filled; ++k) p[k] = pattern(k);
        pages.Start(p, c.bytes, p + c.filled);
        for (std::size_t at = c.filled; at < c.bytes; at += c.chunk) {
            const std::size_t n = std::min(c.chunk, c.bytes - at);
            if (c.stopAt && at >= c.stopAt)
                pages.Stop();
            else
                pages.Claim(p + at + n);
            for (std::size_t k = at; k < at + n; ++k) p[k] = pattern(k);
        }
        pages.Stop();
        std::size_t wrong = 0;
        for (std::size_t k = 0; k < c.bytes; ++k) wrong += p[k] != pattern(k);
        EXPECT_EQ(wrong, 0u) << c.bytes << " bytes in chunks of " << c.chunk;
    }
}

}  // namespace
}  // namespace tolva
