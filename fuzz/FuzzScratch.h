#pragma once
// A folder of the fuzz run's own, emptied before each input, so that what
// one input leaves behind (a store, a trace, a picture) cannot steer the
// next and a found input replays the same way alone.
#include <string>

namespace pf::fuzz {

// The folder (made on first use, in memory where the system has such a
// place), emptied.
const std::string& freshScratch();

// Headless drivers, quiet logs: set once per process.
void headless();

}  // namespace pf::fuzz
