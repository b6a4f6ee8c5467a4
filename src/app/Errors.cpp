#include "app/Errors.h"

#include <iostream>

#include "engine/Escape.h"

namespace pf::app {

int printError(const std::string& message, int status) {
  std::string line = "pinfold: " + oneLine(message) + "\n";
  // Through std::cerr, so that a caller that gathers what was said (the
  // browser page shows it) hears this line too.
  std::cerr << line << std::flush;
  return status;
}

}  // namespace pf::app
