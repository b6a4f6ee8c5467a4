#include "app/Errors.h"

#include <cstdio>

#include "engine/Escape.h"

namespace pf::app {

int printError(const std::string& message, int status) {
  std::string line = "pinfold: " + oneLine(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return status;
}

}  // namespace pf::app
