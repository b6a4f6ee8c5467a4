// Content folders: an input is a small set of content files, each after a
// line "=== relative/path.json". The set is loaded as --content loads a
// folder; what loads is booted as a run boots it (its home scene, then its
// first level), played for half a second with a tap on every pin, and
// drawn once, so the rig player, the renderer and the physics meet it too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "FuzzScratch.h"
#include "app/Runner.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "game/GameSettings.h"

namespace {

std::map<std::string, std::string> unpack(const std::string& text) {
  std::map<std::string, std::string> files;
  std::string* into = nullptr;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind("=== ", 0) == 0) {
      into = &files[line.substr(4)];
    } else if (into) {
      *into += line;
      *into += '\n';
    }
    at = end + 1;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pf::fuzz::headless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  auto content = std::make_shared<pf::Content>();
  content->useFiles(unpack(std::string(reinterpret_cast<const char*>(data), size)));
  try {
    content->load();
  } catch (const pf::ContentError&) {
    return 0;
  }
  for (const std::string& pack : content->packs()) {
    int level = -1;
    for (int i : content->sceneIndices(pack))
      if (i > 0) {
        level = i;
        break;
      }
    if (level < 0) continue;
    pf::app::RunOptions opt;
    opt.pack = pack;
    opt.level = level;
    pf::app::Session s;
    std::string error;
    if (!s.boot(opt, content, error)) {
      if (error.empty()) __builtin_trap();  // a refusal must say why
      break;
    }
    for (int f = 0; f < 30; ++f) {
      if (f == 5)
        for (const char* pin : {"PinParent1", "PinParent2", "PinParent3"}) (void)s.tap(pin);
      s.frame();
    }
    if (SDL_Surface* shot = pf::renderToSurface(54, 96)) SDL_FreeSurface(shot);
    break;
  }
  pf::GameSettings::reset();
  return 0;
}
