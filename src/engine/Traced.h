#pragma once
// Booleans whose changes are written to the trace: the game flags ("flag"
// events) and the level statics of the level classes ("static" events).
// Both kinds register themselves, so a fresh run in the same process can put
// every one back to its program-start value.
#include <cstring>
#include <vector>

#include "engine/Trace.h"

namespace pf {

class GameFlag {
 public:
  explicit GameFlag(const char* name, bool initial = false) : name_(name), v_(initial), initial_(initial) {
    all().push_back(this);
  }
  operator bool() const { return v_; }  // NOLINT: reads like the plain flag it stands for
  GameFlag& operator=(bool v) {
    if (v != v_) {
      v_ = v;
      Trace::emit("flag", {{"name", name_}, {"value", v}});
    }
    return *this;
  }
  GameFlag(const GameFlag&) = delete;
  // `a = b` would copy b's name into a, not its value: write `a = bool(b)`.
  GameFlag& operator=(const GameFlag&) = delete;
  const char* name() const { return name_; }
  static std::vector<GameFlag*>& all() {
    static std::vector<GameFlag*> v;
    return v;
  }
  static void resetAll() {
    for (GameFlag* f : all()) f->v_ = f->initial_;
  }

 private:
  const char* name_;
  bool v_;
  bool initial_;
};

class LevelStatic {
 public:
  LevelStatic(const char* cls, const char* name) : cls_(cls), name_(name) { all().push_back(this); }
  operator bool() const { return v_; }  // NOLINT
  LevelStatic& operator=(bool v) {
    if (v != v_) {
      v_ = v;
      Trace::emit("static", {{"class", cls_}, {"name", name_}, {"value", v}});
    }
    return *this;
  }
  LevelStatic(const LevelStatic&) = delete;
  // `a = b` would copy b's class and name into a, not its value (a chain
  // `a = b = true` renamed a for the rest of the run): write `a = bool(b)`.
  LevelStatic& operator=(const LevelStatic&) = delete;
  const char* cls() const { return cls_; }
  const char* name() const { return name_; }
  static std::vector<LevelStatic*>& all() {
    static std::vector<LevelStatic*> v;
    return v;
  }
  static void resetAll() {
    for (LevelStatic* s : all()) s->v_ = false;
  }
  // Every static of one level class back to false, in declaration order,
  // each change traced (a level start).
  static void resetClass(const char* cls);

 private:
  const char* cls_;
  const char* name_;
  bool v_ = false;
};

inline void LevelStatic::resetClass(const char* cls) {
  for (LevelStatic* s : all())
    if (std::strcmp(s->cls_, cls) == 0) *s = false;
}

// Declares a level class's statics, inside the class, in the order given,
// each traced under its own name, so the two cannot drift apart:
//   PF_LEVEL_STATICS(Lv7, pin1, RumoBase)
// stands for
//   static inline LevelStatic pin1{"Lv7", "pin1"};
//   static inline LevelStatic RumoBase{"Lv7", "RumoBase"};
#define PF_LEVEL_STATICS(cls, ...) __VA_OPT__(PF_LS_EXPAND(PF_LS_ONE(cls, __VA_ARGS__)))

// The walk over the names: each step declares one static and hands the rest
// on; the expansions give the preprocessor room for 64 names.
#define PF_LS_ONE(cls, name, ...) \
  static inline ::pf::LevelStatic name{#cls, #name}; __VA_OPT__(PF_LS_NEXT PF_LS_PARENS(cls, __VA_ARGS__))
#define PF_LS_NEXT() PF_LS_ONE
#define PF_LS_PARENS ()
#define PF_LS_EXPAND(...) PF_LS_EXPAND3(PF_LS_EXPAND3(PF_LS_EXPAND3(PF_LS_EXPAND3(__VA_ARGS__))))
#define PF_LS_EXPAND3(...) PF_LS_EXPAND2(PF_LS_EXPAND2(PF_LS_EXPAND2(PF_LS_EXPAND2(__VA_ARGS__))))
#define PF_LS_EXPAND2(...) PF_LS_EXPAND1(PF_LS_EXPAND1(PF_LS_EXPAND1(PF_LS_EXPAND1(__VA_ARGS__))))
#define PF_LS_EXPAND1(...) __VA_ARGS__

}  // namespace pf
