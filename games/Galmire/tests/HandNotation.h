// Hands written as digits followed by their suit: m characters, s bamboo, p dots, z honours
// (1z..4z east, south, west, north; 5z red, 6z green, 7z white). "123m 55z" is 1-2-3 of
// characters and a pair of red dragons.
#pragma once

#include "CRuleLogic.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Galmire::testing {

using Counts = std::array<BYTE, TILE_KIND_COUNT>;

inline std::vector<BYTE> Tiles(const std::string& text) {
    std::vector<BYTE> tiles;
    std::vector<BYTE> values;
    for (char c : text) {
        if (c >= '1' && c <= '9') {
            values.push_back(static_cast<BYTE>(c - '0'));
            continue;
        }
        const std::string suits = "mspz";
        const auto suit = suits.find(c);
        if (suit == std::string::npos) {
            continue;
        }
        for (BYTE value : values) {
            tiles.push_back(Mahjong::MakeTile(static_cast<BYTE>(suit), value));
        }
        values.clear();
    }
    if (!values.empty()) {
        throw std::invalid_argument("digits without a suit: " + text);
    }
    return tiles;
}

inline BYTE Tile(const std::string& text) {
    return Tiles(text).at(0);
}

inline Counts CountsOf(const std::string& text) {
    Counts counts{};
    for (BYTE tile : Tiles(text)) {
        ++counts[CTileLogic::TileToIndex(tile)];
    }
    return counts;
}

inline WeaveItem Weave(BYTE kind, BYTE centre, BYTE isPublic = 1) {
    WeaveItem weave{kind, centre, isPublic, 0, 1, {}};
    CTileLogic::GetWeaveTiles(kind, centre, weave.weaveTiles);
    return weave;
}
inline WeaveItem Pung(const std::string& tile) {
    return Weave(Mahjong::ACTION_PUNG, Tile(tile));
}
inline WeaveItem ExposedKong(const std::string& tile) {
    return Weave(Mahjong::ACTION_KONG, Tile(tile), 1);
}
inline WeaveItem ConcealedKong(const std::string& tile) {
    return Weave(Mahjong::ACTION_KONG, Tile(tile), 0);
}
// A chi claimed with its lowest tile.
inline WeaveItem Chi(const std::string& lowest) {
    return Weave(Mahjong::ACTION_CHI_LOW, Tile(lowest));
}

} // namespace Galmire::testing
