/*
 * Holds the buying rules as plain functions of stock, coins and shown prices.
 */
#include "game/bot/shopping.h"

#include <cctype>

namespace bot::shopping {

// Takes the open row with the lowest level, the earlier one on a tie. If that one is too dear no
// other is tried: 100 coins, price 60 and reserve 50 leave 40, so nothing is bought.
std::optional<std::size_t> next_upgrade(const std::vector<UpgradeRow>& rows, int coins, int reserve) {
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].open && rows[i].price > 0 && (!next || rows[i].level < rows[*next].level)) next = i;
    if (next && coins - rows[*next].price >= reserve) return next;
    return std::nullopt;
}

int reserve_for(const Stock& stock, int medic_price) { return stock.medic < medic_kept ? medic_price : 0; }

std::optional<Pack> next_pack(const Stock& stock, int coins, int medic_price, int rocket_price, bool rifle_complete) {
    if (stock.medic < medic_kept && medic_price > 0)  // short of kits: a kit or nothing
        return coins >= medic_price ? std::optional<Pack>(Pack::medic) : std::nullopt;
    // Rockets wait until the rifle is complete, so they never compete with upgrades for coins.
    if (rifle_complete && stock.rockets < rockets_kept && rocket_price > 0 && coins >= rocket_price)
        return Pack::rocket;
    return std::nullopt;
}

std::optional<int> price_in(std::string_view label) {
    std::size_t i = 0;
    while (i < label.size() && std::isspace(static_cast<unsigned char>(label[i]))) ++i;
    if (i == label.size() || !std::isdigit(static_cast<unsigned char>(label[i]))) return std::nullopt;
    long long value = 0;
    for (; i < label.size() && std::isdigit(static_cast<unsigned char>(label[i])); ++i) {
        value = value * 10 + (label[i] - '0');
        // Checked after each digit, so the value fits an int at the end.
        if (value > 1'000'000'000) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace bot::shopping
