// The settings file (--settings FILE): any bytes are either taken or refused
// with a message; the ads network settings inside are parsed the way the
// window build parses them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Ads.h"
#include "game/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  pf::GameSettings::reset();
  std::string error;
  if (pf::GameSettings::loadText(text, "fuzz", error)) {
    pf::AdsConfig cfg;
    std::string adsError;
    if (!pf::GameSettings::get().ads.empty()) (void)pf::parseAdsConfigJson(pf::GameSettings::get().ads, cfg, &adsError);
  } else if (error.empty()) {
    __builtin_trap();  // a refusal must say why
  }
  pf::GameSettings::reset();
  return 0;
}
