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

}  // namespace pf
