#include "engine/ContentRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pf {

std::string sizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

bool readFileBounded(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      error = "is a folder";
      return false;
    }
    // A sparse file of a gigabyte is refused before a byte of it is read.
    if (S_ISREG(st.st_mode) && std::size_t(st.st_size) > maxBytes) {
      ::close(fd);
      error = "is larger than " + sizeText(maxBytes);
      return false;
    }
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (out.size() + std::size_t(n) > maxBytes) {
      ::close(fd);
      out.clear();
      error = "is larger than " + sizeText(maxBytes);
      return false;
    }
    out.append(buf, std::size_t(n));
  }
  ::close(fd);
  return true;
}

bool parseJsonBounded(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error) {
  // The parser itself keeps its nesting on the heap, but copying, comparing
  // and printing a value recurse once per level: a file nested ten thousand
  // deep would overflow the stack later, far from here. The callback sees
  // each level as it opens and stops the parse at the first one too deep.
  bool tooDeep = false;
  using Event = nlohmann::json::parse_event_t;
  auto cb = [&](int depth, Event event, nlohmann::json&) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    out = nlohmann::json::parse(text, cb, /*allow_exceptions=*/true);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number past what a double holds ("1e999").
    error = "not valid JSON (" + std::string(e.what()) + ")";
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    if (auto at = error.find("] "); at != std::string::npos) error = "not valid JSON (" + error.substr(at + 2);
    out = nullptr;
    return false;
  }
  if (tooDeep) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    out = nullptr;
    return false;
  }
  return true;
}

}  // namespace pf
