#include "app/Errors.h"

#include <cstdio>

#include "engine/Escape.h"

namespace pf::app {

namespace {
std::string last;
}  // namespace

const std::string& lastError() { return last; }

int printError(const std::string& message, int status) {
  last = oneLine(message);
  std::string line = "pinfold: " + last + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return status;
}

}  // namespace pf::app
