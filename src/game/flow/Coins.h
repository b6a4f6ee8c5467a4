#pragma once
// The stored coin balance ("Coins") as the game reads and pays into it. The
// store may hold anything a damaged or edited file left there: a negative
// balance counts as none, and a payout on the largest balance keeps it there
// rather than wrapping round to a debt.
#include "engine/Services.h"

namespace pf {

int coinBalance(const Prefs& prefs);
// Adds `amount` (0 or more) to the balance, stopping at the largest value.
void payCoins(Prefs& prefs, int amount);
// A counter one up, back to 0 past the largest value (the interstitial
// pacing counts only whether it is even).
int nextCount(int value);

}  // namespace pf
