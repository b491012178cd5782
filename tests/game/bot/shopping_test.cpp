// The campaign bot's spending: stats raised evenly with coins saved for the next one instead of
// spent lower down, a medic kit kept back, rockets only for a complete rifle, price labels read.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/bot/shopping.h"

namespace {

using bot::shopping::next_pack;
using bot::shopping::next_upgrade;
using bot::shopping::Pack;
using bot::shopping::price_in;
using bot::shopping::Stock;
using bot::shopping::UpgradeRow;

// Rows give a name, whether the stat can still be raised, its price and its level. The lowest
// level wins and a tie goes to the earlier row, so the fresh table points at Damage. With 110
// coins Damage at 120 is out of reach, and Stability at 80 is not taken in its place: the coins
// wait.
TEST(CampaignShopping, TheLowestStatComesNextAndIsSavedForWhenTooDear) {
    const std::vector<UpgradeRow> fresh = {
        {"Damage", true, 120, 1}, {"Health", true, 100, 1}, {"Clipsize", true, 100, 1}, {"Stability", true, 80, 1}};
    const std::vector<UpgradeRow> damage_done = {
        {"Damage", true, 240, 2}, {"Health", true, 100, 1}, {"Clipsize", true, 100, 1}, {"Stability", true, 80, 1}};
    // Rows at their limit carry false and a price of 0, so a pick made by price alone would take
    // one for nothing.
    const std::vector<UpgradeRow> maxed = {
        {"Damage", false, 0, 3}, {"Health", false, 0, 3}, {"Clipsize", false, 0, 3}, {"Stability", false, 0, 3}};
    struct Case {
        const char* name;
        const std::vector<UpgradeRow>& rows;
        int coins, reserve;
        // Index into rows, or nullopt when the bot should hold its coins. The reserve comes off
        // first: 170 less 50 leaves exactly the 120 Damage costs, while 150 less 50 leaves 100,
        // enough for Health but still no purchase.
        std::optional<std::size_t> pick;
    };
    for (const Case& c : {Case{"damage first", fresh, 200, 0, 0}, Case{"exactly affordable", fresh, 170, 50, 0},
                          Case{"saved for, not spent on stability", fresh, 110, 0, std::nullopt},
                          Case{"the reserve is kept", fresh, 150, 50, std::nullopt},
                          Case{"then the lower stats", damage_done, 300, 0, 1},
                          Case{"nothing left", maxed, 5000, 0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(next_upgrade(c.rows, c.coins, c.reserve), c.pick);
    }
}

// Stock lists medic kits first, then rockets, and two of a kind count as full. Kits come before
// rockets: 49 coins fall one short of a 50 coin kit, and no rocket is bought instead even though
// the rifle is complete.
TEST(CampaignShopping, MedicKitsAreKeptAndRocketsWaitForACompleteRifle) {
    struct Case {
        const char* name;
        Stock stock;
        int coins;
        bool rifle_complete;
        std::optional<Pack> pack;
    };
    for (const Case& c : {Case{"short of kits", {1, 0}, 60, false, Pack::medic},
                          Case{"too poor for a kit", {0, 0}, 49, true, std::nullopt},
                          Case{"kits full, rifle not done", {2, 0}, 500, false, std::nullopt},
                          Case{"kits full, rifle done", {2, 1}, 500, true, Pack::rocket},
                          Case{"everything stocked", {2, 2}, 500, true, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(next_pack(c.stock, c.coins, 50, 40, c.rifle_complete), c.pack);
    }
    // The reserve is the price of one kit while fewer than two are held, and drops to 0 once the
    // second is in stock.
    EXPECT_EQ(bot::shopping::reserve_for({1, 0}, 50), 50);
    EXPECT_EQ(bot::shopping::reserve_for({2, 0}, 50), 0);
}

// Leading spaces and trailing words are tolerated. A label without a number gives nullopt rather
// than 0, which would read as free, and so does a number too large for an int.
TEST(CampaignShopping, PriceLabelsAreReadAsTheirLeadingNumber) {
    EXPECT_EQ(price_in("120"), 120);
    EXPECT_EQ(price_in(" 500 coins"), 500);
    EXPECT_EQ(price_in("MAX"), std::nullopt);
    EXPECT_EQ(price_in(""), std::nullopt);
    EXPECT_EQ(price_in("99999999999999"), std::nullopt);
}

}  // namespace
