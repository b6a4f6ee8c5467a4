#include "app/Sounds.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Synth.h"

namespace pf::app {

int runSounds(const SoundsOptions& opt) {
  namespace fs = std::filesystem;
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) {
    std::cerr << "pinfold: " << err << "\n";
    return 2;
  }
  std::error_code ec;
  fs::create_directories(opt.out, ec);
  if (!fs::is_directory(opt.out, ec)) {
    std::cerr << "pinfold: cannot make the folder \"" << opt.out << "\"\n";
    return 2;
  }
  int written = 0;
  for (const std::string& name : content->resourceNames("clip")) {
    std::vector<uint8_t> wav;
    try {
      wav = Synth::toWav(Synth::render(*content->resource("clip", name)));
    } catch (const SynthError& e) {
      std::cerr << "pinfold: clip \"" << name << "\": " << e.what() << "\n";
      return 2;
    }
    fs::path file = fs::path(opt.out) / (name + ".wav");
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    if (!f) {
      std::cerr << "pinfold: cannot write \"" << file.string() << "\"\n";
      return 2;
    }
    ++written;
  }
  std::cout << written << " clips written to " << opt.out << "\n";
  return 0;
}

}  // namespace pf::app
