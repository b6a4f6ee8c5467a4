#pragma once
// Checks both casts' tests make of their rigs and of the gallery binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include <vector>

#include "app/Gallery.h"
#include "engine/Animation.h"

namespace castcheck {

// Every key lies within the clip, and a clip drawn to loop closes on itself
// (or a limb jumps at every repeat).
inline void expectClipFits(const pf::Rig& rig, const pf::Rig::Clip& clip, bool loop) {
  for (auto& [bone, ba] : clip.bones) {
    const std::string& name = rig.bones[size_t(bone)].name;
    for (const pf::Rig::Curve* c : {&ba.rot, &ba.pos, &ba.scale})
      for (auto& k : c->keys) EXPECT_LE(k[0], clip.duration + 1e-4f) << name << " keyed past the end";
    if (!loop) continue;
    auto closes = [&](const pf::Rig::Curve& c, size_t n, float dflt, const char* what) {
      if (c.keys.empty()) return;
      auto a = c.sample(0, n, dflt), b = c.sample(clip.duration, n, dflt);
      for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-3f * std::max(1.f, std::abs(a[i]))) << name << " " << what
                                                                        << " does not close the loop";
    };
    closes(ba.rot, 1, 0, "rotation");
    closes(ba.pos, 2, 0, "position");
    closes(ba.scale, 2, 1, "scale");
  }
}

// Runs the game binary headless with these arguments; returns what it
// printed (both streams) and sets its exit status.
inline std::string runPinfold(const std::string& args, int& status) {
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + PINFOLD_BIN + "\" " + args + " 2>&1";
  status = -1;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string text;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) text += buf;
  int rc = pclose(p);
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return text;
}

// The width and height a PNG file's header declares; {-1, -1} when the file
// is not a PNG.
inline std::pair<int, int> pngSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {-1, -1};
  unsigned char head[24] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n != sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {-1, -1};
  auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  return {be(16), be(20)};
}

// A gallery's cells lie on the screen and apart, each figure inside its own.
inline void expectCellsApart(const std::vector<pf::app::SheetCell>& cells) {
  const float halfW = 5.625f / 2 + 1e-3f, halfH = 5.f + 1e-3f;
  for (size_t i = 0; i < cells.size(); ++i) {
    const pf::app::SheetCell& a = cells[i];
    SCOPED_TRACE(a.character + " " + a.clip + " " + a.mark);
    EXPECT_TRUE(a.cell.contains(a.figure)) << "the figure spills out of its cell";
    EXPECT_GE(a.cell.x0, -halfW);
    EXPECT_LE(a.cell.x1, halfW);
    EXPECT_GE(a.cell.y0, -halfH);
    EXPECT_LE(a.cell.y1, halfH);
    for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(a.cell.overlaps(cells[j].cell)) << cells[j].clip;
  }
}

}  // namespace castcheck
