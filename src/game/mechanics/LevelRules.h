#pragma once
// The rules of the level being played, as the pins, lava and collider
// scripts ask for them. A mechanic never knows which level it is in: it
// reports what happened, and the running level's script decides what that
// means for its story (which static it sets, who dies, what is pinned down).
//
// Two ways serve that, both on the one running level:
// - rows: a mechanic whose effects are the same in every level, told apart
//   only by who is hit and which static it sets (a landing, a blast, a burn),
//   keeps its row shape and the code that applies it; the level declares its
//   rows, and the mechanic applies them (`rows<Landing>()`);
// - react: what a level does in code of its own when a mechanic reports
//   something (a row may ask for it, a mechanic may just report).
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace pf {

// What a shared mechanic reports to the level.
enum class Reaction {
  Landing,  // a character touched a base (`Lv1Base`)
  Bomb,     // a bomb touched something (`CommanBomb`; `BombLevel19` in sheep levels 19 and 20)
  Weight,   // a falling weight struck something (`Kg`)
  Blade,    // something touched a blade (`LvBlade`)
  Burn,     // lava touched something (`NewLava`; liquid `LavaToWater` touched a character)
  Zone,     // something entered a threat's reach (`VillanAttack`)
  PinBase,  // the biting plant landed on its pin base (`Basepin`)
  Knife,    // a knife struck something (`KnifeLevel4`, in sheep levels 4, 26 and 30)
  Fox,      // the fox touched something (`FoxLevel10`, in sheep levels 10 and 23)
  SnowMan,  // the snow man touched something (`ShowManLevel11`, in sheep levels 11 and 12)
  Stone,    // a boulder struck something (`StoneLevel21`, in sheep levels 21, 22, 24, 25 and 26)
};

class LevelRules : public Component {
 public:
  // The rules of the running level; null in a scene without a level script.
  static LevelRules* current() { return current_.get(); }

  // The pin object named `pinName` has just been pulled; `pin` is its
  // script, on which the rule may schedule the pin's own sounds.
  virtual void pinPulled(const std::string& pinName, Component& pin) {}
  // A tap on the pin `pinName` got past the tap lock (and closed it). A
  // level that plays the pull its own way (the sheep tutorial waits for its
  // sheep) does so here and returns true; the pin then does nothing more.
  virtual bool pinTapped(const std::string& pinName, Component& pin) { return false; }
  // A shared mechanic met something. `c` is the contact as `source` saw it
  // (its other object is what was met).
  virtual void react(Reaction what, const Contact& c, Component& source) {}

  // The rows this level declared for the mechanic whose row type is `Row`
  // (a row type names its mechanic as `Row::kind`); empty when it has none.
  template <class Row>
  std::span<const Row> rows() const {
    for (const Table& t : tables_)
      if (t.type == &kType<Row>) return {static_cast<const Row*>(t.rows), t.count};
    return {};
  }

  // Applies `apply(row, level)` to each row of the running level for the
  // mechanic `Row` whose tag is that of the object `c` met, in the level's
  // order, until it returns false.
  template <class Row, class F>
  static void eachRowMet(const Contact& c, F&& apply) {
    LevelRules* level = current();
    if (!level) return;
    const std::string& tag = c.otherTag();
    for (const Row& row : level->rows<Row>())
      if (tag == row.tag && !apply(row, *level)) return;
  }

  void onCreate() override { current_ = Ref<LevelRules>(this); }

 protected:
  // A level declares its rows once, when its script is made; the rows live
  // as long as the program (a level's static table).
  template <class Row, size_t N>
  void declare(const Row (&rows)[N]) {
    tables_.push_back({&kType<Row>, rows, N});
  }
  template <class Row>
  void declare(const Row& row) {
    tables_.push_back({&kType<Row>, &row, 1});
  }

 private:
  template <class Row>
  static inline const Reaction kType = Row::kind;
  struct Table {
    const Reaction* type;
    const void* rows;
    size_t count;
  };
  std::vector<Table> tables_;
  static inline Ref<LevelRules> current_;
};

// "PinParent1" to "PinParent5" are pins 1 to 5; any other name is 0.
int pinNumber(const std::string& pinName);

}  // namespace pf
