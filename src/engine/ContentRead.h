#pragma once
// Reading JSON the game did not write: content files and settings files.
// Sizes and nesting are bounded, so a huge, endless or deeply nested file is
// an error message, never a machine brought to its knees.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace pf {

// Reads a whole file of at most `maxBytes`. Reads no more than that even
// from a file that grows or never ends (/dev/zero). False with a message
// ("is larger than 1 MB", "is a folder", the system's reason) otherwise.
bool readFileBounded(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

// Parses JSON whose arrays and objects nest at most `maxDepth` deep. False
// with a message that says where parsing stopped.
bool parseJsonBounded(const std::string& text, int maxDepth, nlohmann::json& out, std::string& error);

// "4 MB", "64 KB": a byte limit for a message.
std::string sizeText(std::size_t bytes);

}  // namespace pf
