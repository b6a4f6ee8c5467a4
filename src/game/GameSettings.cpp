#include "game/GameSettings.h"

#include <fstream>
#include <sstream>

namespace pf {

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
  GameSettings next = get();
  struct Text {
    const char* key;
    std::string GameSettings::*field;
  };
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
          error = "settings: \"" + k + "\" must be a text";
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
      next.ads = v;
    }
    if (!known) {
      error = "settings: unknown key \"" + k + "\"";
      return false;
    }
  }
  get() = next;
  return true;
}

bool GameSettings::loadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "settings: cannot read \"" + path + "\"";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    error = "settings: \"" + path + "\" is not valid JSON";
    return false;
  }
  return loadJson(j, error);
}

}  // namespace pf
