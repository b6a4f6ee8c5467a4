#pragma once
// Proves levels solvable: plays each level through every order of pulling its
// pins, once waiting for the scene to settle before each pull and once
// pulling as fast as the tap lock allows, and prints a table per level.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace pf {
class Content;
}

namespace pf::app {

struct VerifyOptions {
  std::string pack;   // empty: every pack
  int level = -1;     // -1: every level
  std::string contentDir;
  int jobs = 0;       // levels in parallel (separate processes); 0: one per core
  std::string ordersDir;  // when set, every order played goes there (writeOrders)
};

struct OrderResult {
  std::vector<std::string> order;  // the pins actually pulled
  std::vector<double> at;          // when each was pulled: `run --tap NAME@AT` replays the order
  bool fast = false;
  std::string outcome;              // clear, fail or none
  double time = 0;                  // game seconds until the outcome (or the end)
  std::vector<std::string> statics; // level statics true at the end
  std::vector<std::string> hit;     // characters whose hit marker is on at the end
  bool dead = false;                // the failed flag set and no outcome at the end
  bool clearUnplayed = false;       // the clear flag set and no outcome at the end
  bool clearThenFail = false;       // the clear flag set, and yet the outcome is fail
};

struct LevelReport {
  std::string pack;
  int level = 0;
  std::vector<std::string> pins;
  std::vector<OrderResult> results;
  std::string error;
  double seconds = 0;  // wall time
};

// What a level's orders show: the shortest clearing order (fewest pulls,
// then soonest), and for each distinct fail trigger (the level's own threat
// statics and who was hit) the first order that reached it.
struct LevelSummary {
  const OrderResult* best = nullptr;
  std::vector<std::pair<std::string, const OrderResult*>> fails;  // "{DogAttack,hit:Rumo}", in key order
  int clear = 0, fail = 0, none = 0;
  // Orders left with no ending: failed with no outcome ("dead"), or with the
  // clear flag set and no outcome; and the first of them. Orders that set
  // the clear flag and still failed are counted apart: they end.
  int dead = 0, clearUnplayed = 0, clearThenFail = 0;
  const OrderResult* unended = nullptr;
  const OrderResult* firstClearThenFail = nullptr;
};
LevelSummary summarize(const LevelReport& r);

// Runs work(i) for i in [0, n), each in a child process of its own (the
// game's flags are process-wide), at most `width` at once, starting the next
// as soon as any finishes. Returns each job's success and text, in job order.
std::vector<std::pair<bool, std::string>> runInChildren(size_t n, int width,
                                                        const std::function<std::pair<bool, std::string>(size_t)>& work);

// One order of pulls, settled or fast (in this process).
OrderResult playOrder(const std::string& pack, int level, const std::vector<std::string>& order, bool fast,
                      std::shared_ptr<Content> content);
// Every order of one level (in this process, and copies of it that share
// the plays of common beginnings).
LevelReport verifyLevel(const std::string& pack, int level, const std::string& contentDir);
LevelReport verifyLevel(const std::string& pack, int level, std::shared_ptr<Content> content);
void printReport(const LevelReport& r, std::ostream& out);
// Every order of one level as JSON lines, with the game times of its pulls,
// so that `run --tap NAME@AT` can replay each: "DIR/PACK-LEVEL.jsonl".
bool writeOrders(const LevelReport& r, const std::string& dir);
int runVerify(const VerifyOptions& opt, std::ostream& out);

}  // namespace pf::app
