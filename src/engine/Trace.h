#pragma once
// The run's event trace (JSON lines) and the engine's log.
//
// Every event carries the game time "t" (seconds since the traced level was
// loaded) and its kind "ev"; the remaining fields follow in the order given.
#include <functional>
#include <iosfwd>
#include <string>
#include <nlohmann/json.hpp>

namespace pf {

using OJson = nlohmann::ordered_json;

class Trace {
 public:
  // Sends events to `out` (nullptr: events are dropped). Not owned.
  static void open(std::ostream* out);
  static bool enabled() { return out_ != nullptr; }
  // Game seconds that "t" is measured from.
  static void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  static void setOrigin(double t) { origin_ = t; }
  static double now();
  // Called before each event is written, so that batched events (animation
  // state set over several calls) land in order.
  static void setPreEmit(std::function<void()> fn) { preEmit_ = std::move(fn); }

  static void emit(const char* kind, OJson fields = OJson::object());
  // Hands what was written so far to the trace's reader.
  static void flush();
  // Numbers in the trace: whole values as integers, others rounded to 1/1000.
  static OJson num(double v);

 private:
  static std::ostream* out_;
  static std::function<double()> clock_;
  static std::function<void()> preEmit_;
  static double origin_;
  static bool inPreEmit_;
};

// Every line reaches the trace, whatever its level; standard error gets the
// lines up to the echo level (the window prints info and errors unless the
// player asks for more or less).
class Log {
 public:
  enum class Level { None, Error, Info, Debug };
  static void info(const std::string& text);
  static void error(const std::string& text);
  // An error the player must hear of even without a window: written once to
  // standard error ("pinfold: ...", one line) as well as to the trace.
  static void notice(const std::string& text);
  // Diagnostic lines without game meaning (what a level script notes).
  static void debug(const std::string& text);
  // Also print log lines up to `level` on standard error (the window build).
  static void setEcho(Level level) { echo_ = level; }
  static void setEcho(bool on) { echo_ = on ? Level::Info : Level::None; }
  // "error", "info" or "debug"; false for anything else.
  static bool parseLevel(const std::string& name, Level& out);
  // Counts error lines, so tests can assert that nothing went wrong.
  static int errorCount() { return errors_; }

 private:
  static Level echo_;
  static int errors_;
};

}  // namespace pf
