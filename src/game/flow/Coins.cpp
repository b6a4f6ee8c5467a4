/*
 * Payouts build on the clamped balance, so a negative stored value is replaced by the amount
 * alone.
 */
#include "game/flow/Coins.h"

#include <climits>

namespace pf {

int coinBalance(const Prefs& prefs) {
  int v = prefs.getInt("Coins");
  return v < 0 ? 0 : v;
}

void payCoins(Prefs& prefs, int amount) {
  int have = coinBalance(prefs);
  if (amount < 0) amount = 0;
  // Compared with the room left, because have + amount could overflow an int before any check on
  // the sum.
  prefs.setInt("Coins", amount > INT_MAX - have ? INT_MAX : have + amount);
}

int nextCount(int value) { return value == INT_MAX ? 0 : value + 1; }

}  // namespace pf
