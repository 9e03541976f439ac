#include "search/in_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace tolva {
namespace {

// Every part of a job runs once, part 0 on the caller's thread (the one that
// may report progress and ask abort), however many jobs come one after the
// other and however many parts there are beside the workers.
TEST(InParts, RunsEveryPartOnceAndPartZeroOnTheCaller) {
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 200; ++round) {
        const int parts = 1 + round % 12;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        std::atomic<bool> zeroHere{false};
        InParts(parts, [&](int p) {
            runs[static_cast<std::size_t>(p)]++;
            if (p == 0) zeroHere = std::this_thread::get_id() == caller;
        });
        for (int p = 0; p < parts; ++p) ASSERT_EQ(runs[static_cast<std::size_t>(p)], 1) << "part " << p;
        ASSERT_TRUE(zeroHere);
    }
}

// A job started from within a part, and jobs started from several threads
// at once, are done too: the workers serve one job at a time and the others
// go their own way.
TEST(InParts, JobsWithinPartsAndFromSeveralThreadsAreDone) {
    std::atomic<int> inner{0};
    InParts(4, [&](int) { InParts(3, [&](int) { inner++; }); });
    EXPECT_EQ(inner, 12);

    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            for (int round = 0; round < 50; ++round) InParts(5, [&](int) { total++; });
        });
    }
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(total, 4 * 50 * 5);
}

// A part that runs out of memory, on the caller's thread or on another,
// leaves the others to finish, and the caller is told once all are done.
TEST(InParts, WhatAPartThrowsIsThrownOnTheCaller) {
    for (const int failing : {0, 3}) {
        std::atomic<int> done{0};
        EXPECT_THROW(InParts(6,
                             [&](int p) {
                                 if (p == failing) throw std::bad_alloc();
                                 done++;
                             }),
                     std::bad_alloc);
        EXPECT_EQ(done, 5) << "failing part " << failing;
    }
    std::atomic<int> after{0};
    InParts(6, [&](int) { after++; });
    EXPECT_EQ(after, 6);
}

}  // namespace
}  // namespace tolva
