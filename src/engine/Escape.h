#pragma once
// Text from outside the game (a pack name typed on the command line, an
// object name in a content file, a key in a settings file) may hold line
// breaks or terminal control codes. Messages quote it through these, so every
// error stays one readable line.
#include <string>
#include <string_view>

namespace pf {

// Control characters, quotes and backslashes written as escapes ("\n",
// "\x1b", "\""); long text cut to its first `limit` bytes with "...".
std::string escaped(std::string_view text, std::size_t limit = 200);
// The text in double quotes, escaped.
std::string inQuotes(std::string_view text, std::size_t limit = 200);
// A whole message made one line: line breaks and other control characters
// escaped, quotes left as they are. Nothing is cut.
std::string oneLine(std::string_view text);

}  // namespace pf
