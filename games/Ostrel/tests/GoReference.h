// A plain flood-fill Go board for checking the rule model against: recursive-free group search on an
// explicit stack, written independently of the model's line walks.
#pragma once

#include <array>
#include <vector>

// Holds a whole game state by value, so copying it is enough to try a stone or to keep a position
// for a take-back. The caller runs Play, then RepeatsOwnLast, and calls Accept only for a stone
// that passes both.
struct GoReference {
    std::array<unsigned char, 361> board{};
    // The board after each colour's last accepted stone, indexed by colour - 1. The empty board it
    // starts with can never match, since a legal stone always leaves at least itself.
    std::array<std::array<unsigned char, 361>, 2> own{};
    int captures[2] = {0, 0};
    // Kept apart until Accept, so a stone refused for repetition does not add to the totals.
    int pendingCaptures = 0;

    // Column by column, so (9, 9) is 180. SameBoard compares index by index and needs the other
    // board in this same order.
    static int At(int x, int y) { return x * 19 + y; }

    // The group at (x, y) and whether it touches an empty point.
    bool Group(int x, int y, std::vector<int>& stones) const {
        const unsigned char colour = board[At(x, y)];
        std::array<bool, 361> seen{};
        std::vector<int> stack{At(x, y)};
        // Marked when pushed, not when popped, so a stone reached from two sides is listed once.
        seen[At(x, y)] = true;
        bool free = false;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            stones.push_back(p);
            const int px = p / 19;
            const int py = p % 19;
            const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
            for (const auto& n : next) {
                // Tested before the index is built, because (0, 19) would otherwise become 19,
                // which is the point (1, 0).
                if (n[0] < 0 || n[0] > 18 || n[1] < 0 || n[1] > 18) {
                    continue;
                }
                const int q = At(n[0], n[1]);
                if (board[q] == 0) {
                    // The search goes on after the first liberty, so the list holds the complete
                    // group.
                    free = true;
                } else if (board[q] == colour && !seen[q]) {
                    seen[q] = true;
                    stack.push_back(q);
                }
            }
        }
        return free;
    }

    // Captured count, or -1 for suicide (board then restored).
    int Play(int x, int y, unsigned char colour) {
        // The stone goes down first, so that it counts as filling its neighbours' liberties.
        board[At(x, y)] = colour;
        int taken = 0;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] > 18 || n[1] < 0 || n[1] > 18) {
                continue;
            }
            const int q = At(n[0], n[1]);
            // A group touching the stone on two sides is already removed when met again, so it is
            // not counted twice.
            if (board[q] == 0 || board[q] == colour) {
                continue;
            }
            std::vector<int> stones;
            if (!Group(n[0], n[1], stones)) {
                for (int s : stones) {
                    board[s] = 0;
                }
                taken += static_cast<int>(stones.size());
            }
        }
        std::vector<int> mine;
        // Any capture leaves an empty point next to the stone, so suicide is possible only when
        // nothing was taken.
        if (taken == 0 && !Group(x, y, mine)) {
            board[At(x, y)] = 0;
            return -1;
        }
        pendingCaptures = taken;
        return taken;
    }
    bool RepeatsOwnLast(unsigned char colour) const { return board == own[colour - 1]; }
    void Accept(unsigned char colour) {
        own[colour - 1] = board;
        captures[colour - 1] += pendingCaptures;
    }
    bool SameBoard(const unsigned char* other) const {
        for (int i = 0; i < 361; ++i) {
            if (board[i] != other[i]) {
                return false;
            }
        }
        return true;
    }
    // Every stone for its colour, every empty region for each colour next to it.
    void CountArea(int& black, int& white) const {
        // A region touching both colours counts in full for each, so the two sums can exceed 361.
        // On an empty board neither colour gets anything.
        black = white = 0;
        std::array<bool, 361> seen{};
        for (int p = 0; p < 361; ++p) {
            if (board[p] == 1) {
                ++black;
            } else if (board[p] == 2) {
                ++white;
            } else if (!seen[p]) {
                std::vector<int> stack{p};
                seen[p] = true;
                int size = 0;
                bool touchesBlack = false;
                bool touchesWhite = false;
                while (!stack.empty()) {
                    const int q = stack.back();
                    stack.pop_back();
                    // Each region is walked once from its first point. Its size is added only
                    // after the walk, when all its neighbours are known.
                    ++size;
                    const int qx = q / 19;
                    const int qy = q % 19;
                    const int next[4][2] = {{qx + 1, qy}, {qx - 1, qy}, {qx, qy + 1}, {qx, qy - 1}};
                    for (const auto& n : next) {
                        if (n[0] < 0 || n[0] > 18 || n[1] < 0 || n[1] > 18) {
                            continue;
                        }
                        const int r = At(n[0], n[1]);
                        touchesBlack |= board[r] == 1;
                        touchesWhite |= board[r] == 2;
                        if (board[r] == 0 && !seen[r]) {
                            seen[r] = true;
                            stack.push_back(r);
                        }
                    }
                }
                black += touchesBlack ? size : 0;
                white += touchesWhite ? size : 0;
            }
        }
    }
};
