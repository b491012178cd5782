// What the campaign bot buys with its coins between missions, as a careful player
// would: rifle upgrades first, in the order that helps most, while keeping a small
// stock of medic kits and rockets that the store tops up with what is left.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot::shopping {

// The upgrade rows of the weapon card in the order they are bought: damage kills faster,
// health survives longer, a bigger clip reloads less, stability sways less.
inline constexpr std::string_view upgrade_order[] = {"Damage", "Health", "Clipsize", "Stability"};

struct UpgradeRow {
    std::string_view stat;  // the row's name on the card
    bool open = false;      // its upgrade button is shown (not at the top level yet)
    int price = 0;          // the price on the row
    int level = 1;          // the stat's level now
};

// The stats are raised evenly: the open row of the lowest level comes next, the first in
// `rows` among equals. It is bought when its price leaves `reserve` coins; otherwise the coins
// are saved for it (none), not spent on a row further down.
std::optional<std::size_t> next_upgrade(const std::vector<UpgradeRow>& rows, int coins, int reserve);

struct Stock {
    int medic = 0;
    int rockets = 0;
};

// The consumables kept in stock between missions.
inline constexpr int medic_kept = 2;
inline constexpr int rockets_kept = 2;

// Coins the weapon card leaves for the store: a medic kit while the stock is short of them.
int reserve_for(const Stock& stock, int medic_price);

enum class Pack { medic, rocket };
// The single pack to buy next with these coins, or none. Medic kits first (while short of
// them the coins are saved for one); rockets (the
// mission's own launcher budget covers its vehicles) only once the rifle has nothing left to buy.
std::optional<Pack> next_pack(const Stock& stock, int coins, int medic_price, int rocket_price, bool rifle_complete);

// The whole number a price label shows, or none ("120", "120 coins").
std::optional<int> price_in(std::string_view label);

}  // namespace bot::shopping
