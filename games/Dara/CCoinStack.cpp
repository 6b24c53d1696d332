#include "CCoinStack.h"

namespace Dara {

namespace {

constexpr int FirstLaunch = 300;
constexpr int LaunchGap = 50;
constexpr int CoinSteps = 30;

} // namespace

CCoinStack::CCoinStack(std::int64_t amount, BYTE style, WORD viewPosition, int anchorX, int anchorY)
    : viewPosition(viewPosition), style(style), amount(amount), anchorX(anchorX), anchorY(anchorY) {}

bool CCoinStack::StepStack(int seatAnchorX, int seatAnchorY) {
    if (active != 0) {
        counter += 5;
        const int launch = counter - FirstLaunch;
        if (launch >= 0 && launch % LaunchGap == 0 && launch / LaunchGap < static_cast<int>(coins.size())) {
            const int k = launch / LaunchGap;
            coins[k].Start(anchorX - 60 + 30 * k, anchorY, seatAnchorX + 35, seatAnchorY + 15, CoinSteps);
        }
        if (counter > 999) {
            counter = 250;
            active = 0;
        }
    } else if (counter > 0) {
        counter -= 10;
    }
    bool anyMoving = false;
    for (CLinearMover& coin : coins) {
        if (coin.moving != 0) {
            coin.Step();
            anyMoving = anyMoving || coin.moving != 0;
        }
    }
    return active == 0 && counter <= 0 && !anyMoving;
}

} // namespace Dara
