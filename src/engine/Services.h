#pragma once
// Platform services. Each is an interface with a real backend for the window
// build and a recording backend for headless runs.
#include <map>
#include <memory>
#include <string>

namespace pf {

// Stored preferences: integers and texts by key. An integer never written
// reads 0, a text never written reads empty. Every set is traced.
class Prefs {
 public:
  virtual ~Prefs() = default;
  int getInt(const std::string& key) const;
  std::string getString(const std::string& key) const;
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);

  // A few words for the player when progress is not being kept (a store
  // that cannot be written, a damaged one started afresh); empty while all
  // is well. The serial goes up with each new notice, so a screen can show
  // each one once.
  const std::string& playerNotice() const { return notice_; }
  int noticeSerial() const { return noticeSerial_; }
  void setPlayerNotice(const std::string& text) {
    notice_ = text;
    ++noticeSerial_;
  }

 protected:
  virtual bool readInt(const std::string& key, int& out) const = 0;
  virtual bool readString(const std::string& key, std::string& out) const = 0;
  virtual void writeInt(const std::string& key, int value) = 0;
  virtual void writeString(const std::string& key, const std::string& value) = 0;

 private:
  std::string notice_;
  int noticeSerial_ = 0;
};

class MemoryPrefs : public Prefs {
 protected:
  bool readInt(const std::string& key, int& out) const override;
  bool readString(const std::string& key, std::string& out) const override;
  void writeInt(const std::string& key, int value) override { ints_[key] = value; }
  void writeString(const std::string& key, const std::string& value) override { strings_[key] = value; }

 private:
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
};

// The stored preferences of each content pack, for a game the player moves
// between packs in: every pack keeps a store of its own, and the pack chosen
// last is remembered for the next launch. The app gives one where the player
// may switch; the engine hands stores back and forth through it.
class PackStores {
 public:
  virtual ~PackStores() = default;
  // The store of `pack`: the one kept from an earlier visit, or opened now.
  // Null, with the reason in `why`, when it cannot be had.
  virtual std::unique_ptr<Prefs> take(const std::string& pack, std::string& why) = 0;
  // The store of the pack just left, kept for a switch back.
  virtual void keep(const std::string& pack, std::unique_ptr<Prefs> store) = 0;
  // The player chose `pack`: remembered where there is a place for it.
  virtual void remember(const std::string& pack) = 0;
};

enum class HapticKind { Success, Failure, Soft, Selection };
const char* hapticName(HapticKind k);

class HapticService {
 public:
  virtual ~HapticService() = default;
  // Traces the request, then hands it to the backend.
  void request(HapticKind k);
  // Plays out what is due of a multi-pulse pattern (called once a frame).
  virtual void pump() {}

 protected:
  virtual void play(HapticKind) {}
};

// Network reachability, web addresses, quitting, frame rate, screen sleep.
class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual bool networkReachable() const = 0;
  // Opens an http or https address in the system browser; refuses anything else.
  bool openURL(const std::string& url);
  // Ends the game after this frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  void setTargetFrameRate(int fps) { targetFps_ = fps; }
  int targetFrameRate() const { return targetFps_; }
  void setKeepAwake(bool on) { keepAwake_ = on; applyKeepAwake(on); }
  bool keepAwake() const { return keepAwake_; }
  // The back key (Escape, or the platform's back button) was pressed this frame.
  bool backPressed() const { return backPressed_; }
  // A press is traced, so a session can be replayed from its trace.
  void setBackPressed(bool b);

 protected:
  virtual void doOpenURL(const std::string& url) {}
  virtual void applyKeepAwake(bool) {}

 private:
  bool quitRequested_ = false;
  int targetFps_ = 60;
  bool keepAwake_ = false;
  bool backPressed_ = false;
};

// Headless: reachability is a setting; opened addresses are only logged.
class RecordingAppServices : public AppServices {
 public:
  explicit RecordingAppServices(bool network) : network_(network) {}
  bool networkReachable() const override { return network_; }
  void setNetwork(bool on) { network_ = on; }

 private:
  bool network_;
};

// The window build: reachability read from the system's interfaces, the
// browser opened through SDL.
class SystemAppServices : public AppServices {
 public:
  bool networkReachable() const override;

 protected:
  void doOpenURL(const std::string& url) override;
  void applyKeepAwake(bool on) override;
};

}  // namespace pf
