#pragma once
// The game's settings: ad unit identifiers, test mode, the request keyword,
// the privacy-policy address and the simulated ads network. Compiled-in
// defaults, overridable by a JSON settings file (--settings FILE).
#include <string>

#include <nlohmann/json.hpp>

namespace pf {

struct GameSettings {
  std::string bannerId = "pinfold-banner-main";
  std::string intersistialId = "pinfold-interstitial-main";
  std::string rewardId = "pinfold-rewarded-main";
  std::string rewardedInterstitialId = "pinfold-rewarded-interstitial-main";
  bool isTest = true;
  // The network's published test unit identifiers, used while isTest is on.
  std::string testBannerId = "test-banner";
  std::string testInterstitialId = "test-interstitial";
  std::string testRewardedId = "test-rewarded";
  std::string testRewardedInterstitialId = "test-rewarded-interstitial";
  std::string keyword = "puzzle";
  std::string privacyPolicyUrl = "https://pinfold.example.org/privacy";
  nlohmann::json ads = nlohmann::json::object();  // the simulated network: fill, latency, watch, ...

  static GameSettings& get();
  // Reads a settings file over the defaults. Unknown keys and wrong types
  // are errors; on error nothing changes.
  static bool loadFile(const std::string& path, std::string& error);
  static bool loadJson(const nlohmann::json& j, std::string& error);
  // The text of a settings file; `name` says which in a message.
  static bool loadText(const std::string& text, const std::string& name, std::string& error);
  static void reset();
};

}  // namespace pf
