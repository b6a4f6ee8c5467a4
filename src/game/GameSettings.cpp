/*
 * Keeps one shared settings object and reads JSON over it: loadFile reads a size-limited file,
 * loadText parses it with a depth limit, and loadJson checks and stores the values. A failure at
 * any step returns false with a message in error. Values go over the current settings, so a second
 * load keeps what the first one set for keys it does not name, until reset() brings back the
 * defaults.
 */
#include "game/GameSettings.h"

#include "engine/ContentLimits.h"
#include "engine/ContentRead.h"
#include "engine/Escape.h"

namespace pf {

// loadJson() and reset() assign into this same object, so a reference from here stays valid while
// its values change.
GameSettings& GameSettings::get() {
  static GameSettings s;
  return s;
}

void GameSettings::reset() { get() = GameSettings{}; }

bool GameSettings::loadJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "settings: expected a JSON object";
    return false;
  }
  // Works on a copy, so an error at the third key also discards the first two.
  GameSettings next = get();
  struct Text {
    const char* key;
    std::string GameSettings::*field;
  };
  // Keys are matched exactly as spelled here: "intersistialId" is accepted, "interstitialId" is
  // refused as unknown.
  static const Text texts[] = {{"bannerId", &GameSettings::bannerId},
                               {"intersistialId", &GameSettings::intersistialId},
                               {"rewardId", &GameSettings::rewardId},
                               {"rewardedInterstitialId", &GameSettings::rewardedInterstitialId},
                               {"testBannerId", &GameSettings::testBannerId},
                               {"testInterstitialId", &GameSettings::testInterstitialId},
                               {"testRewardedId", &GameSettings::testRewardedId},
                               {"testRewardedInterstitialId", &GameSettings::testRewardedInterstitialId},
                               {"keyword", &GameSettings::keyword},
                               {"privacyPolicyUrl", &GameSettings::privacyPolicyUrl}};
  for (auto& [k, v] : j.items()) {
    bool known = false;
    for (const Text& t : texts)
      if (k == t.key) {
        known = true;
        if (!v.is_string()) {
          error = "settings: " + inQuotes(k) + " must be a text";
          return false;
        }
        next.*(t.field) = v.get<std::string>();
      }
    if (k == "isTest") {
      known = true;
      if (!v.is_boolean()) {
        error = "settings: \"isTest\" must be true or false";
        return false;
      }
      next.isTest = v.get<bool>();
    } else if (k == "ads") {
      known = true;
      if (!v.is_object()) {
        error = "settings: \"ads\" must be an object";
        return false;
      }
      // Replaces the whole object instead of merging it; the keys inside are not checked here.
      next.ads = v;
    }
    if (!known) {
      error = "settings: unknown key " + inQuotes(k);
      return false;
    }
  }
  get() = next;
  return true;
}

bool GameSettings::loadFile(const std::string& path, std::string& error) {
  std::string text, why;
  if (!readFileBounded(path, limits::kSettingsBytes, text, why)) {
    error = "settings: cannot read " + inQuotes(path) + " (" + why + ")";
    return false;
  }
  return loadText(text, inQuotes(path), error);
}

bool GameSettings::loadText(const std::string& text, const std::string& name, std::string& error) {
  nlohmann::json j;
  std::string why;
  if (!parseJsonBounded(text, limits::kJsonDepth, j, why)) {
    error = "settings: " + name + " is " + why;
    return false;
  }
  return loadJson(j, error);
}

}  // namespace pf
