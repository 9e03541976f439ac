#include "util/fresh_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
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

}  // namespace
}  // namespace tolva
