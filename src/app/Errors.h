#pragma once
// The one line a failed command leaves on standard error.
#include <string>

namespace pf::app {

// Writes "pinfold: <message>" as one line (line breaks and control
// characters in it escaped) and returns `status`, the exit status to give.
int printError(const std::string& message, int status);
// The line printError wrote last, without "pinfold: " (empty before any): a
// page has no standard error to show a player why the game did not start.
const std::string& lastError();

}  // namespace pf::app
