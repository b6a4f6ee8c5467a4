/*
 * Names ad formats, overlays and errors as text, and reads the ads network's settings from either
 * a comma-separated line or a JSON object. Both readers lower-case the key, pass it through
 * checkKey and then share applyWatch and applyNumber, so the two forms keep the same ranges and
 * much the same error texts. Each works on a copy of the caller's settings and stores it at the
 * end, so a refused setting leaves the caller's values as they were. Settings that are not named
 * keep the values they came in with.
 */
#include "engine/Ads.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <nlohmann/json.hpp>

namespace pf {

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewardedinterstitial";
  }
  return "?";
}

const char* adOverlayKindName(AdOverlayKind k) {
  switch (k) {
    case AdOverlayKind::None: return "none";
    case AdOverlayKind::Interstitial: return "interstitial";
    case AdOverlayKind::Rewarded: return "rewarded";
    case AdOverlayKind::RewardedInterstitial: return "rewardedinterstitial";
    case AdOverlayKind::Landing: return "landing";
  }
  return "?";
}

namespace {

const char* errorName(AdErrorCode c) {
  switch (c) {
    case AdErrorCode::Internal: return "Internal error";
    case AdErrorCode::InvalidRequest: return "Invalid request";
    case AdErrorCode::NetworkError: return "Network error";
    case AdErrorCode::NoFill: return "No fill";
    case AdErrorCode::AlreadyShown: return "Ad already shown";
    case AdErrorCode::AnotherAdShowing: return "Another ad showing";
  }
  return "Error";
}

}  // namespace

std::string AdError::text() const {
  std::string s = errorName(code);
  s += " (code " + std::to_string(int(code)) + ")";
  if (!message.empty()) s += ": " + message;
  return s;
}

std::string AdResponseInfo::text() const {
  // The ordered kind writes the keys in the order set here; plain nlohmann::json would sort them
  // by name.
  nlohmann::ordered_json j;
  j["ResponseId"] = responseId;
  j["Adapter"] = adapter;
  j["AdUnitId"] = unitId;
  j["Keywords"] = keywords;
  j["LatencyMillis"] = latencyMillis;
  return j.dump();
}

double AdsConfig::fillFor(AdFormat f) const {
  const std::optional<double>* own = nullptr;
  switch (f) {
    case AdFormat::Banner: own = &bannerFill; break;
    case AdFormat::Interstitial: own = &interstitialFill; break;
    case AdFormat::Rewarded: own = &rewardedFill; break;
    case AdFormat::RewardedInterstitial: own = &rewardedInterstitialFill; break;
  }
  // Tests whether the format's own rate is set, not whether it is above zero: with fill 0.9 and
  // banner.fill 0, banners get 0 and the other unset formats 0.9.
  return own && own->has_value() ? **own : fill;
}

// --- settings ----------------------------------------------------------------------

namespace {

// Shown in the unknown-key error. A new key has to be added here and in isKnown, and a per-format
// rate in fillSlot too.
const char* const kKnownKeys =
    "fill, latency, watch, seed, banner.fill, interstitial.fill, rewarded.fill, "
    "rewardedinterstitial.fill";

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The false result lets a caller report and refuse in one return statement; a null error just
// drops the text.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Null for a key that is not a per-format rate. applyNumber dereferences the result untested, so
// it must be given only keys that checkKey has passed, with watch and seed already handled.
std::optional<double>* fillSlot(AdsConfig& c, const std::string& key) {
  if (key == "banner.fill") return &c.bannerFill;
  if (key == "interstitial.fill") return &c.interstitialFill;
  if (key == "rewarded.fill") return &c.rewardedFill;
  if (key == "rewardedinterstitial.fill") return &c.rewardedInterstitialFill;
  return nullptr;
}

bool isKnown(const std::string& key) {
  static const std::set<std::string> known = {"fill", "latency", "watch", "seed", "banner.fill",
                                              "interstitial.fill", "rewarded.fill",
                                              "rewardedinterstitial.fill"};
  return known.count(key) > 0;
}

// One setting, its value already of the right kind. `shown` is the value as
// the user wrote it, quoted for the error text.
bool applyNumber(AdsConfig& c, const std::string& key, double v, const std::string& shown,
                 std::string* error) {
  if (key == "latency") {
    // The finite test also catches the NaN that both readers pass for a value that is not a
    // number, so one message serves wrong kind and wrong range. Latency has no upper limit.
    if (!std::isfinite(v) || v < 0)
      return fail(error, "ads setting 'latency' must be a number of seconds, 0 or more, not " + shown);
    c.latency = v;
    return true;
  }
  if (!std::isfinite(v) || v < 0 || v > 1)
    return fail(error, "ads setting '" + key + "' must be a number from 0 to 1, not " + shown);
  if (key == "fill")
    c.fill = v;
  else
    *fillSlot(c, key) = v;
  return true;
}

bool applyWatch(AdsConfig& c, const std::string& value, std::string* error) {
  std::string v = lower(value);
  if (v == "full")
    c.watch = AdsConfig::Watch::Full;
  else if (v == "close")
    c.watch = AdsConfig::Watch::Close;
  else
    return fail(error, "ads setting 'watch' must be full or close, not '" + value + "'");
  return true;
}

bool seedError(std::string* error, const std::string& shown) {
  return fail(error, "ads setting 'seed' must be a whole number, 0 or more, not " + shown);
}

bool checkKey(const std::string& key, std::set<std::string>& seen, std::string* error) {
  if (!isKnown(key)) return fail(error, "ads setting '" + key + "' is unknown (known: " + kKnownKeys + ")");
  // Keys arrive lower-cased, so "Fill=1, fill=0" counts as given twice, and so do the JSON members
  // "Fill" and "fill".
  if (!seen.insert(key).second) return fail(error, "ads setting '" + key + "' is given twice");
  return true;
}

}  // namespace

namespace {
// The whole text as a number, or NaN when any of it is not.
double wholeNumber(const std::string& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // The browser build's C++ library has no floating-point from_chars; strtod
  // reads the same numbers once what from_chars refuses is refused here too.
  if (value.empty() || value[0] == '+' || std::isspace(static_cast<unsigned char>(value[0])) ||
      value.find_first_of("xX") != std::string::npos)
    return std::nan("");
  char* end = nullptr;
  double v = std::strtod(value.c_str(), &end);
  return end == value.c_str() + value.size() ? v : std::nan("");
#else
  double v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // Stopping early counts as failure: "0.5x" parses to 0.5 but ends at the x, so the result is
  // NaN.
  return ec == std::errc() && end == value.data() + value.size() ? v : std::nan("");
#endif
}
}  // namespace

bool parseAdsConfig(const std::string& text, AdsConfig& out, std::string* error) {
  AdsConfig c = out;
  std::set<std::string> seen;
  if (trim(text).empty()) return true;
  size_t start = 0;
  // With <= a trailing comma gets one more pass: in "fill=1," start becomes 7, the text's size,
  // and the empty item is refused. Without that comma start ends one past the size and the loop
  // stops.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string item = trim(text.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) return fail(error, "empty ads setting in '" + text + "' (a comma too many?)");
    size_t eq = item.find('=');
    // Without an equals sign eq is npos and substr takes the whole item, so a bare "fill" still
    // yields a key for the error below.
    std::string key = lower(trim(item.substr(0, eq)));
    if (eq == std::string::npos || trim(item.substr(eq + 1)).empty()) {
      // A misspelt key is reported as unknown rather than as lacking a value; checkKey is sure to
      // fail here and supplies the text.
      if (!isKnown(key)) return checkKey(key, seen, error);
      return fail(error, "ads setting '" + key + "' has no value (write " + key + "=VALUE)");
    }
    std::string value = trim(item.substr(eq + 1));
    if (!checkKey(key, seen, error)) return false;

    if (key == "watch") {
      if (!applyWatch(c, value, error)) return false;
    } else if (key == "seed") {
      uint64_t s = 0;
      // Reading into an unsigned type refuses a minus sign, and a number too big for 64 bits comes
      // back as an error. "1.5" stops at the point and fails the end test.
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
      if (ec != std::errc() || end != value.data() + value.size()) return seedError(error, "'" + value + "'");
      c.seed = s;
    } else {
      double v = wholeNumber(value);
      if (!applyNumber(c, key, v, "'" + value + "'", error)) return false;
    }
  }
  out = c;
  return true;
}

bool parseAdsConfigJson(const nlohmann::json& object, AdsConfig& out, std::string* error) {
  if (!object.is_object()) return fail(error, "ads settings must be a JSON object, not " + object.dump());
  AdsConfig c = out;
  std::set<std::string> seen;
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::string key = lower(it.key());
    const nlohmann::json& v = it.value();
    if (!checkKey(key, seen, error)) return false;
    if (key == "watch") {
      if (!v.is_string()) return fail(error, "ads setting 'watch' must be \"full\" or \"close\", not " + v.dump());
      if (!applyWatch(c, v.get<std::string>(), error)) return false;
    } else if (key == "seed") {
      // Parsed JSON marks whole numbers of 0 or more as unsigned, so -1, 7.0 and "7" in quotes are
      // refused.
      if (v.is_number_unsigned())
        c.seed = v.get<uint64_t>();
      else
        return seedError(error, v.dump());
    } else {
      // A value of another kind, even "0.5" in quotes, becomes NaN, which applyNumber refuses
      // while quoting the JSON as written by dump.
      double d = v.is_number() ? v.get<double>() : std::nan("");
      if (!applyNumber(c, key, d, v.dump(), error)) return false;
    }
  }
  out = c;
  return true;
}

}  // namespace pf
