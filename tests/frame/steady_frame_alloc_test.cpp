// Heap allocations of the steady frame, counted by this program's own operator new:
// none. A fight of kit and game soldiers on a real place, bullets flying, played on
// until everyone stands firing and the bullet pools have grown to the most bullets in
// flight at once. (Bullet's own objects come from its allocator, which this count does
// not see.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "frame/fight_field.h"
#include "game/bot/bot_mission.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

void* allocate(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

// Heap allocations while `f` runs.
template <class F>
long allocations_in(F&& f) {
    const long before = allocations.load();
    counting = true;
    f();
    counting = false;
    return allocations.load() - before;
}

// Heap allocations while `frames` frames run.
long allocations_over(eng::Runner& r, int frames) {
    allocations = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) r.step();
    counting = false;
    return allocations.load();
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate_aligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

TEST(SteadyFrame, FightOfFortySoldiersDoesNotAllocate) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer routine frames go to the heap: the count means nothing there";
#endif
    bench::FightField f(40);
    f.warm_up();
    ASSERT_EQ(f.soldiers(), 40);
    ASSERT_GT(f.bullets(), 0);
    // Pools and buffers grow to their size: the volleys drift apart and together for a while
    // before the most bullets at once are in flight.
    allocations_over(f.r, 1200);
    constexpr int frames = 600;
    const long counted = allocations_over(f.r, frames);
    EXPECT_EQ(counted, 0) << counted << " allocations in " << frames << " frames";
}

// The bot's own part of each frame (choosing a target, aiming, the HUD's fingers) in a
// mission's fight, from its first shots until the mission is won. Its lists are kept
// between frames; only their first growth past the size they had may allocate, a few
// times in the whole mission (one allocation a frame would be some 1600).
TEST(SteadyFrame, BotChoosesAndAimsWithoutAllocating) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer routine frames go to the heap: the count means nothing there";
#endif
    eng::Runner r(test::seeded(1));
    ASSERT_TRUE(test::load_mission(r, 1));
    bot::AutoplayBot player;
    test::play_out(r, player, 600);  // the bot's lists reach their size
    allocations = 0;
    long counted = 0;
    int frames = 0;
    for (; frames < 3000 && !player.finished(); ++frames) {
        counted += allocations_in([&] { player.before_frame(); });
        r.step();
    }
    EXPECT_EQ(player.report().outcome, "won");
    EXPECT_GT(frames, 600);
    EXPECT_LE(counted, 6) << counted << " allocations in the bot's part of " << frames << " frames";
}
