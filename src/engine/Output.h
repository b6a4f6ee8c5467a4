#pragma once
// Files the game writes for a person (pictures, sounds). A disk that is full
// or a target that takes no bytes (/dev/full) must be an error, not a file
// that silently ends early: every write and the close are checked.
#include <cstddef>
#include <string>

namespace pf {

// Writes `size` bytes to `path`, replacing what was there. False with the
// system's reason when any of it did not reach the file.
bool writeWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error);

// Encodes 8-bit RGBA pixels as PNG and writes them as above. False with the
// reason when the picture could not be encoded or written in full.
bool writePngFile(const std::string& path, int width, int height, const void* rgba, int pitch, std::string& error);

}  // namespace pf
