/*
 * Carries the game's calls out to the browser through inline JavaScript. Strings cross as pointers
 * that the script decodes with UTF8ToString during the call, and flags as 0 or 1. Calls to the
 * page's own hooks on Module first test that the hook is there, so on a page without it they do
 * nothing.
 */
#include "app/WebPlatform.h"

#include <emscripten.h>

namespace pf::app {

bool BrowserAppServices::networkReachable() const {
  return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
}

void BrowserAppServices::doOpenURL(const std::string& url) {
  // A new tab that cannot reach back into the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

void BrowserAppServices::applyKeepAwake(bool on) {
  EM_ASM({ if (Module.pinfoldKeepAwake) Module.pinfoldKeepAwake(!!$0); }, on ? 1 : 0);
}

std::vector<int> BrowserHaptics::vibration(HapticKind k) {
  std::vector<int> out;
  int at = 0;
  for (const Pulse& p : pattern(k)) {
    // The gap runs from the previous pulse's end, not its start: 20 ms at 0 and 30 ms at 60 give
    // 20, 40, 30.
    if (!out.empty()) out.push_back(int(p.atMs) - at);
    out.push_back(int(p.ms));
    at = int(p.atMs + p.ms);
  }
  return out;
}

void BrowserHaptics::play(HapticKind k) {
  RumbleHaptics::play(k);
  // Must outlive the script below, which copies the values out of HEAP32; its shift turns the byte
  // address into a 32-bit index.
  std::vector<int> v = vibration(k);
  EM_ASM(
      {
        if (typeof navigator === 'undefined' || !navigator.vibrate) return;
        var pattern = [];
        for (var i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
        try { navigator.vibrate(pattern); } catch (e) {}
      },
      v.data(), int(v.size()));
}

void requestSave() {
  EM_ASM({ if (Module.pinfoldSaves) Module.pinfoldSaves.request(); });
}

void saveTick() {
  EM_ASM({ if (Module.pinfoldSaves) Module.pinfoldSaves.tick(); });
}

void familyChosen(const std::string& pack) {
  EM_ASM({ if (Module.pinfoldFamily) Module.pinfoldFamily(UTF8ToString($0)); }, pack.c_str());
}

void frameDone(double workMs, bool first) {
  EM_ASM({ if (Module.pinfoldFrame) Module.pinfoldFrame($0, !!$1); }, workMs, first ? 1 : 0);
}

void gameEnded() {
  EM_ASM({ if (Module.pinfoldEnded) Module.pinfoldEnded(); });
}

void gameFailed(const char* why) {
  EM_ASM({ if (Module.pinfoldFailed) Module.pinfoldFailed(UTF8ToString($0)); }, why);
}

}  // namespace pf::app
