// The command line and its outputs: every failed write is a line and a
// non-zero status, every error is one line on standard error whatever the
// player typed, settings files are read within limits, the coin balance
// holds at its ends, and a --prefs file that is not a store stays untouched.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"

using nlohmann::json;
using namespace pf::test;

namespace {

// Checks a run that has to fail by itself, whatever its exact status. An empty fragment skips the
// search of the text but keeps every other demand.
void expectOneLineFailure(const Ran& r, const std::string& fragment = "") {
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.signal, 0) << r.err;
  EXPECT_NE(r.status, 0) << r.err;
  // Being merely different from 0 is not enough: a negative value would pass the check above but
  // not this one.
  EXPECT_GT(r.status, 0) << r.err;
  auto lines = r.errLines();
  ASSERT_EQ(lines.size(), 1u) << r.err;
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(lines[0].rfind("pinfold: ", 0), 0u) << lines[0];
  if (!fragment.empty()) {
    EXPECT_NE(lines[0].find(fragment), std::string::npos) << lines[0];
  }
}

// Holds no command, so that the same arguments can follow run or shot.
const std::vector<std::string> kLevel1 = {"--pack", "heroes", "--level", "1", "--seconds", "1"};

// Takes its first list by value and extends that copy, so kLevel1 stays as it is and calls can be
// nested.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Returns the last line that is not empty. For "a\nb\n", end is 2 and start is 1, so one character
// from position 2 is taken, "b". With no line break before the end, the text is taken from 0. A
// trace without any line leaves nothing to parse, and parse throws.
json lastLine(const std::string& trace) {
  auto end = trace.find_last_not_of('\n');
  auto start = trace.rfind('\n', end);
  return json::parse(trace.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1));
}

}  // namespace

TEST(HardOutput, AFailedWriteIsOneLineAndANonZeroStatus) {
  Scratch tmp;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string stdoutTo;
  };
  // On Linux /dev/full opens like any file and refuses each write for lack of space. With buffered
  // output that error may appear only at the flush or close, so success cannot be judged from the
  // opening alone.
  const std::vector<Case> cases = {
      {"trace to a full disk", with(with({"run"}, kLevel1), {"--trace", "/dev/full"}), ""},
      {"trace on a full standard output", with(with({"run"}, kLevel1), {"--trace", "-"}), "/dev/full"},
      {"picture to a full disk", with(with({"shot"}, kLevel1), {"--at", "0.2", "--out", "/dev/full"}), ""},
      {"contact sheet to a full disk", {"gallery", "--out", "/dev/full", "--width", "270", "--height", "480"}, ""},
      {"verify's table on a full standard output", {"verify", "--pack", "heroes", "--level", "4"}, "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunHow how;
    how.stdoutTo = c.stdoutTo;
    expectOneLineFailure(runPinfold(c.args, how));
  }
  // The same outputs to a place that takes them succeed.
  Ran ok = runPinfold(with(with({"shot"}, kLevel1), {"--at", "0.2", "--out", tmp.file("a.png")}));
  EXPECT_EQ(ok.status, 0) << ok.err;
  // A status of 0 could also come with an empty or broken-off picture; the size rules out a file
  // of next to nothing.
  EXPECT_GT(fs::file_size(tmp.file("a.png")), 1000u);
}

TEST(HardOutput, EveryErrorIsOneLineOnStandardError) {
  Scratch tmp;
  const std::string settings = tmp.file("settings.json");
  // In a raw string the \n stays two characters, which JSON then reads as an escape. The file is
  // valid, and the break appears in the key only after parsing.
  spill(settings, R"({"keyword": "x", "key\nwith a break": 1})");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"a pack name with a line break", {"run", "--pack", "he\nroes", "--level", "1"}, "he\\nroes"},
      {"a pack name with a terminal escape", {"run", "--pack", "he\x1b[2Jroes", "--level", "1"}, "\\x1b"},
      {"a settings key with a line break", with(with({"run"}, kLevel1), {"--settings", settings}), "key\\nwith"},
      {"a tap with a line break", with(with({"run"}, kLevel1), {"--tap", "Pin\nParent1@0.5"}), "Pin\\nParent1"},
      {"a level that is no number", {"run", "--pack", "heroes", "--level", "1\n2"}, ""},
      {"verify of an unknown pack", {"verify", "--pack", "nope"}, "nope"},
      {"verify of an unknown level", {"verify", "--pack", "heroes", "--level", "77"}, "77"},
      {"the window on an unknown pack", {"--pack", "no\npack"}, "no\\npack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ran r = runPinfold(c.args);
    expectOneLineFailure(r, c.fragment);
    EXPECT_EQ(r.out, "");  // errors never go to standard output
  }
}

TEST(HardOutput, SettingsFilesAreReadWithinLimits) {
  Scratch tmp;
  const std::string deep = tmp.file("deep.json");
  // The brackets are balanced, so the JSON is well formed and depth is the only thing to refuse.
  spill(deep, "{\"ads\":" + std::string(50000, '[') + std::string(50000, ']') + "}");
  const std::string big = tmp.file("big.json");
  // 2 << 20 is 2,097,152 characters in one valid string, so here size alone is at fault.
  spill(big, "{\"keyword\": \"" + std::string(2 << 20, 'x') + "\"}");
  struct Case {
    const char* name;
    std::string file;
    std::string fragment;
  };
  const std::string huge = tmp.file("huge-number.json");
  // A double ends near 1.8e308, so both numbers are too large for it.
  spill(huge, R"({"ads": {"latency": 9e308}, "keyword": 11e308})");
  const std::vector<Case> cases = {
      {"nested 50,000 deep", deep, "nested deeper"},
      {"a number past what a double holds", huge, "not valid JSON"},
      {"an endless file", "/dev/zero", "larger than"},
      {"two megabytes", big, "larger than"},
      {"a folder", tmp.dir().string(), "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunHow how;
    // /dev/zero never reaches an end, so a reader that waited for one would run on until this
    // deadline.
    how.deadline = 30;
    expectOneLineFailure(runPinfold(with(with({"run"}, kLevel1), {"--settings", c.file}), how), c.fragment);
    // Given before the command, the same.
    expectOneLineFailure(runPinfold(with({"--settings", c.file, "run"}, kLevel1), how), c.fragment);
  }
}

TEST(HardOutput, TheCoinBalanceHoldsAtItsEnds) {
  struct Case {
    const char* name;
    std::string stored;
    // The balance expected at the end. A start that counts as none ends at 100, so the play earns
    // 100 coins; from 2147483600 that would be 53 past the largest int, and the balance has to
    // stop there instead.
    int after;
  };
  const std::vector<Case> cases = {
      {"the largest balance stays the largest", "2147483647", INT_MAX},
      {"just below the largest stops there", "2147483600", INT_MAX},
      {"a negative balance counts as none", "-50", 100},
      {"the smallest int counts as none", "-2147483648", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ran r = runPinfold({"run", "--pack", "heroes", "--level", "1", "--pref", "Coins=" + c.stored, "--tap",
                        "PinParent1@0.5", "--tap", "Continue@4", "--seconds", "8", "--trace", "-"});
    // Has to stop the test on failure, since the trace of a failed run may have no last line to
    // parse.
    ASSERT_EQ(r.status, 0) << r.err;
    json end = lastLine(r.out);
    ASSERT_EQ(end["ev"], "end");
    EXPECT_EQ(end["Coins"], c.after);
    // No coin ever made the stored balance go down or wrap.
    long long prev = LLONG_MIN;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
      json e = json::parse(line);
      // The key is looked at only once the event is known to be a pref, as other events need not
      // have one.
      if (e["ev"] != "pref" || e["key"] != "Coins") continue;
      // The first stored value must be at least 0 and each later one no lower than the one before.
      // Reading into long long keeps a value beyond the int range visible instead of cutting it
      // down.
      EXPECT_GE(e["value"].get<long long>(), std::max(prev, 0LL));
      prev = e["value"].get<long long>();
    }
  }
}

TEST(HardOutput, APrefsPathThatIsNoStoreIsRefusedAndLeftAlone) {
  Scratch tmp;
  const std::string notes = tmp.file("notes.txt");
  // The second line has the KEY=VALUE form that --pref takes, and the file must be refused all the
  // same.
  spill(notes, "buy milk\nLevelNo=12\n");
  Ran r = runPinfold(with(with({"run"}, kLevel1), {"--prefs", notes}));
  expectOneLineFailure(r, "notes.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(slurp(notes), "buy milk\nLevelNo=12\n");
  int entries = 0;
  // The comparison adds 1 for every entry other than the notes file.
  for (auto& e : fs::directory_iterator(tmp.dir())) entries += e.path() != notes;
  EXPECT_EQ(entries, 0);  // nothing moved aside, nothing made beside it

  // Nor may an output of the run be written over a store.
  const std::string kept = tmp.file("kept.sqlite");
  // Makes a real store first, so that the refusals below are about the output path and not about a
  // bad store.
  Ran first = runPinfold({"run", "--pack", "heroes", "--level", "0", "--seconds", "1", "--prefs", kept});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string storeBytes = slurp(kept);
  // The same path is given as store and as output. The refusal must come before the output is
  // opened for writing, as that would already empty the file; the byte comparison below would show
  // it.
  expectOneLineFailure(runPinfold(with(with({"run"}, kLevel1), {"--prefs", kept, "--trace", kept})), "output");
  expectOneLineFailure(runPinfold(with(with({"shot"}, kLevel1), {"--prefs", kept, "--at", "0", "--out", kept})), "output");
  EXPECT_EQ(slurp(kept), storeBytes);
  fs::remove(kept);

  // A damaged store of ours is moved aside, said once on standard error, and
  // the run goes on with a fresh store.
  const std::string store = tmp.file("prefs.sqlite");
  // The length of 16 keeps the zero byte that ends the SQLite header; without it the string would
  // stop before that byte. The header marks the file as a store, unlike the notes above, and the
  // 5,000 bytes after it are no valid content.
  const std::string damaged = std::string("SQLite format 3\0", 16) + std::string(5000, '\x33');
  spill(store, damaged);
  Ran moved = runPinfold(with(with({"run"}, kLevel1), {"--prefs", store}));
  EXPECT_EQ(moved.status, 0) << moved.err;
  auto lines = moved.errLines();
  ASSERT_EQ(lines.size(), 1u) << moved.err;
  EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
}

TEST(HardOutput, AStoreThatCannotBeHadIsSaidOnce) {
  Scratch tmp;
  // The folders above the store do not exist, so the file cannot be created.
  Ran r = runPinfold({"run", "--pack", "heroes", "--level", "1", "--prefs", tmp.file("no/such/folder/prefs.sqlite"),
                      "--tap", "PinParent1@0.5", "--seconds", "3"});
  // Losing the store costs the player the saved progress but not the play, so the run still ends
  // with 0.
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = r.errLines();
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find("progress will not be kept"), std::string::npos) << lines[0];
}
