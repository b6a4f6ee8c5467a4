/*
 * Loads the content, then renders its clip recipes one by one in memory and saves each as a WAV in
 * the output folder, stopping at the first problem.
 */
#include "app/Sounds.h"

#include <filesystem>
#include <iostream>

#include "app/Errors.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/ContentSchema.h"
#include "engine/Escape.h"
#include "engine/Output.h"
#include "engine/Synth.h"

namespace pf::app {

int runSounds(const SoundsOptions& opt) {
  namespace fs = std::filesystem;
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return printError(err, 2);
  std::error_code ec;
  // The error code is not consulted: the directory check below decides, so a folder that already
  // exists is accepted.
  fs::create_directories(opt.out, ec);
  if (!fs::is_directory(opt.out, ec)) return printError("cannot make the folder " + inQuotes(opt.out), 2);
  int written = 0;
  for (const std::string& name : content->resourceNames("clip")) {
    std::vector<uint8_t> wav;
    try {
      // Rendering completes before the file is opened, so a failing recipe leaves no partial WAV
      // of its own, though clips written earlier stay.
      wav = Synth::toWav(Synth::render(*content->resource("clip", name)));
    } catch (const SynthError& e) {
      return printError("clip " + inQuotes(name) + ": " + e.what(), 2);
    }
    // Loading refuses clip names that are paths; this keeps it so should
    // the content come from elsewhere.
    if (std::string why = clipNameProblem(name); !why.empty()) return printError("clip " + inQuotes(name) + ": " + why, 2);
    // The extension is appended, not substituted, so a clip named "a.b" becomes "a.b.wav".
    fs::path file = fs::path(opt.out) / (name + ".wav");
    std::string werr;
    if (!writeWholeFile(file.string(), wav.data(), wav.size(), werr))
      return printError("cannot write " + inQuotes(file.string()) + " (" + werr + ")", 1);
    ++written;
  }
  std::cout << written << " clips written to " << opt.out << "\n";
  return 0;
}

}  // namespace pf::app
