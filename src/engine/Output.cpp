#include "engine/Output.h"

#include <fcntl.h>
#include <unistd.h>

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pf {

bool writeWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing could be written";
      ::close(fd);
      return false;
    }
    p += n;
    left -= std::size_t(n);
  }
  // Network and some local file systems report a failed write only here.
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool writePngFile(const std::string& path, int width, int height, const void* rgba, int pitch, std::string& error) {
  // Encoded in memory and written with every byte checked: stb's own file
  // writer does not notice a full disk.
  std::vector<unsigned char> png;
  auto append = [](void* to, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    auto* out = static_cast<std::vector<unsigned char>*>(to);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, pitch)) {
    error = "the picture could not be encoded";
    return false;
  }
  return writeWholeFile(path, png.data(), png.size(), error);
}

}  // namespace pf
