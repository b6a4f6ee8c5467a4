#pragma once
// Writes every clip of the content, and the music, as WAV files a person can
// listen to.
#include <string>

namespace pf::app {

struct SoundsOptions {
  std::string out;
  std::string contentDir;
};

// Returns the exit status: 0, or 2 when the folder cannot be written or a
// recipe does not render.
int runSounds(const SoundsOptions& opt);

}  // namespace pf::app
