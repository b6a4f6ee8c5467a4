/*
 * Turns arbitrary bytes into one-line text through a single per-byte escaper, whose flag decides
 * whether quotes and backslashes also gain a backslash.
 */
#include "engine/Escape.h"

#include <cstdio>

namespace pf {

namespace {
void escapeInto(std::string& out, unsigned char c, bool quotes) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"':
    case '\\':
      if (quotes) out += '\\';
      out += char(c);
      return;
    default:
      break;
  }
  // Bytes from 0x80 up pass through, which keeps UTF-8 intact; held in a signed char they would be
  // negative and get escaped here.
  if (c < 0x20 || c == 0x7f) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
    return;
  }
  out += char(c);
}
}  // namespace

std::string escaped(std::string_view text, std::size_t limit) {
  std::string out;
  // The limit counts input bytes before escaping, so the result can be longer: five newlines at
  // limit 3 give six characters plus the dots.
  std::size_t n = text.size() > limit ? limit : text.size();
  out.reserve(n + 8);
  for (std::size_t i = 0; i < n; ++i) escapeInto(out, static_cast<unsigned char>(text[i]), true);
  if (n < text.size()) out += "...";
  return out;
}

std::string inQuotes(std::string_view text, std::size_t limit) { return "\"" + escaped(text, limit) + "\""; }

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) escapeInto(out, static_cast<unsigned char>(c), false);
  return out;
}

}  // namespace pf
