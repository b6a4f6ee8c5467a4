#pragma once
// The cast's contact sheet: every character rig in every one of its clips,
// and burnt (the "black" skin) with its hit mark, side by side in one picture.
#include <string>

namespace pf::app {

struct GalleryOptions {
  std::string out;
  std::string contentDir;
  int width = 1080, height = 1920;
};

// Writes the sheet as a PNG. Returns the process exit code (0, or 2 with a
// message on standard error).
int runGallery(const GalleryOptions& opt);

}  // namespace pf::app
