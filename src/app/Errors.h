#pragma once
// The one line a failed command leaves on standard error.
#include <string>

namespace pf::app {

// Writes "pinfold: <message>" as one line (line breaks and control
// characters in it escaped) and returns `status`, the exit status to give.
int printError(const std::string& message, int status);

}  // namespace pf::app
