#pragma once
// Contact sheets of levels, to look at them as a player would: for each
// level one picture with its start, its clear and each of its ways to fail,
// side by side. The clear and the fails are replayed from verify's own plays
// (the shortest clearing order, the first order that reached each fail
// trigger), so a sheet shows what verify proved.
#include <string>

namespace pf::app {

struct SheetsOptions {
  std::string pack;   // empty: every pack
  int level = -1;     // -1: every level
  std::string out;    // the folder the sheets go into
  std::string contentDir;
  int width = 270, height = 480;  // one picture
  int jobs = 0;                   // levels in parallel; 0: one per core
};

// Writes <out>/<pack>-NN.png per level and <out>/<pack>-start.png with every
// level's start. Returns the process exit code (0; 1 when a level has no
// clearing order; 2 with a message for bad input).
int runSheets(const SheetsOptions& opt);

}  // namespace pf::app
