// The command line: an input is the arguments, one per line. Every file the
// command reads or writes (a trace, a store, a picture, a settings file)
// lies in the run's scratch folder: arguments that would name a place
// outside it lose their slashes, and ".." becomes a plain name. The window,
// verify, sounds and gallery are checked up to their start; plays are cut to
// a second of game time so that each input stays short.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "app/Cli.h"
#include "game/GameSettings.h"

namespace {
// The fuzzer reads its corpus and writes its findings relative to where it
// was started; each input runs in the scratch folder and comes back here.
std::string gHome;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pf::fuzz::headless();
  gHome = std::filesystem::current_path().string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> args{"pinfold"};
  std::string cur;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      std::string a;
      for (char c : cur)
        if (c != '/' && c != '\0') a += c;
      if (a == ".." || a == ".") a = "dots";
      args.push_back(a);
      cur.clear();
      if (args.size() > 64) break;
    } else {
      cur += char(data[i]);
    }
  }
  if (size > 0 && data[size - 1] == '\n') args.pop_back();
  const std::string& scratch = pf::fuzz::freshScratch();
  if (chdir(scratch.c_str()) != 0) return 0;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pf::app::CliScope scope;
  scope.heavyCommands = false;
  scope.maxSeconds = 1;
  (void)pf::app::main(int(args.size()), argv.data(), scope);
  pf::GameSettings::reset();
  if (chdir(gHome.c_str()) != 0) __builtin_trap();
  return 0;
}
