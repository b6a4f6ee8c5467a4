/*
 * Writes events as JSON lines to a borrowed stream, and sends log messages down the same path. Log
 * calls go to standard error if the echo level admits them, then become "log" events. All state is
 * static, and with no stream set an event is dropped before the pre-emit hook runs.
 */
#include "engine/Trace.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/Escape.h"

namespace pf {

std::ostream* Trace::out_ = nullptr;
std::function<double()> Trace::clock_;
std::function<void()> Trace::preEmit_;
double Trace::origin_ = 0;
bool Trace::inPreEmit_ = false;
Log::Level Log::echo_ = Log::Level::None;
int Log::errors_ = 0;

void Trace::open(std::ostream* out) { out_ = out; }

void Trace::flush() {
  if (out_) out_->flush();
}

double Trace::now() { return (clock_ ? clock_() : 0.0) - origin_; }

OJson Trace::num(double v) {
  // 1.23456 becomes 1235 / 1000 = 1.235. The 1e15 bound keeps the integer cast in range; NaN and
  // infinity stay doubles.
  double r = std::round(v * 1000.0) / 1000.0;
  if (r == std::floor(r) && std::fabs(r) < 1e15) return OJson(int64_t(r));
  return OJson(r);
}

void Trace::emit(const char* kind, OJson fields) {
  if (!out_) return;
  // Events the hook emits re-enter here; the flag stops recursion, and their lines land before
  // this one.
  if (preEmit_ && !inPreEmit_) {
    inPreEmit_ = true;
    preEmit_();
    inPreEmit_ = false;
  }
  char tbuf[32];
  double t = now();
  // A tiny negative time would otherwise print as "-0.000".
  if (std::fabs(t) < 0.0005) t = 0;
  std::snprintf(tbuf, sizeof tbuf, "%.3f", t);
  std::string line = "{\"t\":";
  line += tbuf;
  line += ",\"ev\":\"";
  line += kind;
  line += "\"";
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    line += ",";
    line += OJson(it.key()).dump();
    line += ":";
    // Invalid UTF-8 is replaced; the default handler would throw.
    line += it.value().dump(-1, ' ', false, OJson::error_handler_t::replace);
  }
  line += "}\n";
  *out_ << line;
}

void Log::info(const std::string& text) {
  if (echo_ >= Level::Info) std::cerr << oneLine(text) << "\n";
  Trace::emit("log", {{"level", "info"}, {"text", text}});
}

void Log::error(const std::string& text) {
  ++errors_;
  if (echo_ >= Level::Error) std::cerr << "error: " << oneLine(text) << "\n";
  Trace::emit("log", {{"level", "error"}, {"text", text}});
}

void Log::notice(const std::string& text) {
  ++errors_;
  std::cerr << "pinfold: " << oneLine(text) << std::endl;
  Trace::emit("log", {{"level", "error"}, {"text", text}});
}

void Log::debug(const std::string& text) {
  if (echo_ >= Level::Debug) std::cerr << "debug: " << oneLine(text) << "\n";
  Trace::emit("log", {{"level", "debug"}, {"text", text}});
}

// An unknown name, "none" included, leaves out unchanged.
bool Log::parseLevel(const std::string& name, Level& out) {
  if (name == "error") out = Level::Error;
  else if (name == "info") out = Level::Info;
  else if (name == "debug") out = Level::Debug;
  else return false;
  return true;
}

}  // namespace pf
