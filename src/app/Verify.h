#pragma once
// Proves levels solvable: plays each level through every order of pulling its
// pins, once waiting for the scene to settle before each pull and once
// pulling as fast as the tap lock allows, and prints a table per level.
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
};

struct OrderResult {
  std::vector<std::string> order;  // the pins actually pulled
  std::vector<double> at;          // when each was pulled: `run --tap NAME@AT` replays the order
  bool fast = false;
  std::string outcome;              // clear, fail or none
  double time = 0;                  // game seconds until the outcome (or the end)
  std::vector<std::string> statics; // level statics true at the end
  std::vector<std::string> hit;     // characters whose hit marker is on at the end
  bool clearFlag = false;           // the game flags at the end
  bool failedFlag = false;
};

struct LevelReport {
  std::string pack;
  int level = 0;
  std::vector<std::string> pins;
  std::vector<OrderResult> results;
  std::string error;
  double seconds = 0;  // wall time
};

// One order of pulls, settled or fast (in this process).
OrderResult playOrder(const std::string& pack, int level, const std::vector<std::string>& order, bool fast,
                      std::shared_ptr<Content> content);
// Every order of one level (in this process, and copies of it that share
// the plays of common beginnings).
LevelReport verifyLevel(const std::string& pack, int level, const std::string& contentDir);
LevelReport verifyLevel(const std::string& pack, int level, std::shared_ptr<Content> content);
void printReport(const LevelReport& r, std::ostream& out);
int runVerify(const VerifyOptions& opt, std::ostream& out);

}  // namespace pf::app
