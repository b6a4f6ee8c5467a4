/*
 * Makes one scratch folder per process and empties it at each call, and points SDL at its dummy
 * drivers.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pf::fuzz {

namespace fs = std::filesystem;

const std::string& freshScratch() {
  static const std::string dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp fills in the X's in place, so tmpl holds the real folder name afterwards.
    std::string tmpl = (base / "pinfold-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make the fuzz scratch folder");
    return tmpl;
  }();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  return dir;
}

void headless() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace pf::fuzz
