/*
 * Draws PNG contact sheets of the levels: one per level with its start, its clearing order and its
 * fails side by side, and one per pack with the starts of its levels. The orders come from
 * verifying the level; each picture is then made by replaying the order's taps in a fresh headless
 * session and rendering the frame it stops on. Level sheets are made in child processes, which
 * hand back a success flag and a line to print, while the parent prints the lines in job order and
 * draws the pack sheets itself.
 */
#include "app/Sheets.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Errors.h"
#include "app/Runner.h"
#include "app/Verify.h"
#include "engine/Content.h"
#include "engine/Escape.h"
#include "engine/Output.h"
#include "engine/Render.h"

namespace pf::app {

namespace {

constexpr int kCaptionLine = 24;  // pixels of caption under each picture, at the least

// One picture of a sheet. `taps` must be in time order, because shoot() walks them once from the
// front.
struct Moment {
  std::string caption;
  std::vector<TapSpec> taps;
  double at = 0;
};

// Replays the pulls and renders the picture at the moment's time.
SDL_Surface* shoot(const std::string& pack, int level, const Moment& m, std::shared_ptr<Content> content, int w,
                   int h, std::string& err) {
  // The other options keep their defaults, so a replay has the same seed each time, an in-memory
  // store and no trace.
  RunOptions opt;
  opt.pack = pack;
  opt.level = level;
  // The HUD says "Level N", as for a player who got there.
  opt.prefs = {{"ABC", "1"}, {"LevelNo", std::to_string(level)}};
  Session s;
  if (!s.boot(opt, std::move(content), err)) return nullptr;
  size_t next = 0;
  // Steps until game time reaches the moment: 0.3 seconds is 18 frames of a sixtieth. A tap due
  // now is queued first and so lands in the frame that follows.
  while (s.time() < m.at - 1e-9) {
    while (next < m.taps.size() && m.taps[next].at <= s.time() + 1e-9) s.tap(m.taps[next++].object);
    s.frame();
  }
  // Rendered while the session is still alive, since it owns the engine being drawn. The caller
  // frees the surface.
  return renderToSurface(w, h, &err);
}

// Opened on first use and kept for the life of the process. A failure is kept as well: the font
// stays null and sheets are drawn without captions.
TTF_Font* captionFont() {
  static TTF_Font* font = [] {
    TTF_Font* f = nullptr;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return f;
    std::vector<std::string> dirs;
    // The folder from the environment is tried before the system one.
    if (const char* env = std::getenv("PINFOLD_FONT_DIR")) dirs.push_back(env);
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    for (auto& d : dirs)
      if ((f = TTF_OpenFont((d + "/DejaVuSans.ttf").c_str(), 13))) break;
    return f;
  }();
  return font;
}

// A caption wrapped to its picture's width; null when there is nothing to say.
SDL_Surface* renderCaption(const std::string& text, int w) {
  TTF_Font* f = captionFont();
  if (!f || text.empty()) return nullptr;
  // The 4 pixels are the 2-pixel margins that caption() leaves on either side.
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{30, 34, 40, 255}, Uint32(w - 4));
}

// The caption strip is as tall as the longest of the sheet's captions, so an
// order of four pins and a fail's statics read whole.
int captionHeight(const std::vector<std::string>& texts, int w) {
  // Each text is rendered just to measure it: one 40 pixels tall makes the strip 44, a short one
  // leaves it at 24.
  int h = kCaptionLine;
  for (auto& t : texts)
    if (SDL_Surface* s = renderCaption(t, w)) {
      h = std::max(h, s->h + 4);
      SDL_FreeSurface(s);
    }
  return h;
}

void caption(SDL_Surface* sheet, const std::string& text, int x, int y, int w) {
  SDL_Surface* t = renderCaption(text, w);
  if (!t) return;
  // Cut to the column, so that text wider than w - 4 cannot run into the next picture's caption.
  SDL_Rect dst{x + 2, y + 2, std::min(t->w, w - 4), t->h};
  SDL_Rect src{0, 0, dst.w, dst.h};
  SDL_BlitSurface(t, &src, sheet, &dst);
  SDL_FreeSurface(t);
}

SDL_Surface* newSheet(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 236, 238, 242, 255));
  return s;
}

// Blending is turned off so the picture's pixels, alpha included, replace the background instead
// of mixing with it. `pic` stays the caller's to free.
void place(SDL_Surface* sheet, SDL_Surface* pic, int x, int y) {
  SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
  SDL_Rect dst{x, y, pic->w, pic->h};
  SDL_BlitSurface(pic, nullptr, sheet, &dst);
}

bool writePng(SDL_Surface* s, const std::string& path, std::string& why) {
  return writePngFile(path, s->w, s->h, s->pixels, s->pitch, why);
}

std::string join(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}

// `order` and `at` run in parallel: the i-th pin is pulled at the i-th time.
std::vector<TapSpec> tapsOf(const OrderResult& o) {
  std::vector<TapSpec> taps;
  for (size_t i = 0; i < o.order.size(); ++i) taps.push_back({o.order[i], o.at[i]});
  return taps;
}

std::string sheetName(const std::string& out, const std::string& pack, const std::string& what) {
  return (std::filesystem::path(out) / (pack + "-" + what + ".png")).string();
}

// Pads so that file names sort by level: 7 becomes "07", while 120 stays "120".
std::string twoDigits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Returns whether the level is good and the text to print. The text must not be empty, since
// runSheets takes an empty one for a crashed child.
std::pair<bool, std::string> levelSheet(const SheetsOptions& opt, const std::string& pack, int level) {
  LevelReport rep = verifyLevel(pack, level, opt.contentDir);
  if (!rep.error.empty()) return {false, pack + " level " + std::to_string(level) + ": " + rep.error + "\n"};
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return {false, err + "\n"};
  LevelSummary sum = summarize(rep);
  std::vector<Moment> moments{{"start", {}, 0.3}};
  // Outcome times are when the controller took the outcome (plus the short
  // run verify adds): the clear shows its celebration half a second later,
  // a fail its deaths about a second after the trigger, before the popup.
  if (sum.best)
    moments.push_back({"clear: " + join(sum.best->order, " > "), tapsOf(*sum.best), sum.best->time - 0.1 + 0.5});
  // An outcome at 5.0 is shown at 5.4 for a clear and at 3.75 for a fail. A fail at 1.2 would come
  // out at -0.05, so it is raised to 0.3, the time of the start picture.
  for (auto& [key, o] : sum.fails)
    moments.push_back({"fail " + key + " after " + join(o->order, " > "), tapsOf(*o), std::max(0.3, o->time - 0.1 - 1.15)});
  int w = opt.width, h = opt.height;
  std::vector<std::string> texts;
  for (auto& m : moments) texts.push_back(m.caption);
  // One column per moment and one caption strip under them: three moments at width 270 make a
  // sheet 810 wide.
  SDL_Surface* sheet = newSheet(w * int(moments.size()), h + captionHeight(texts, w));
  if (!sheet) return {false, std::string("no surface: ") + SDL_GetError() + "\n"};
  for (size_t i = 0; i < moments.size(); ++i) {
    SDL_Surface* pic = shoot(pack, level, moments[i], content, w, h, err);
    if (!pic) {
      SDL_FreeSurface(sheet);
      return {false, pack + " level " + std::to_string(level) + ": " + err + "\n"};
    }
    place(sheet, pic, int(i) * w, 0);
    SDL_FreeSurface(pic);
    caption(sheet, moments[i].caption, int(i) * w, h, w);
  }
  std::string path = sheetName(opt.out, pack, twoDigits(level));
  std::string why;
  bool ok = writePng(sheet, path, why);
  SDL_FreeSurface(sheet);
  if (!ok) return {false, "cannot write " + path + " (" + why + ")\n"};
  // A level with no clearing order still gets its sheet written, but counts as failed.
  return {sum.best != nullptr, path + "\n"};
}

}  // namespace

// Returns 2 for bad input, 1 when a level or a sheet failed, and 0 otherwise.
int runSheets(const SheetsOptions& opt) {
  std::string err;
  auto content = loadContent(opt.contentDir, err);
  if (!content) return printError(err, 2);
  if (opt.width < 16 || opt.height < 16 || opt.width > 2048 || opt.height > 2048)
    return printError("--width and --height must be 16 to 2048", 2);
  std::error_code ec;
  std::filesystem::create_directories(opt.out, ec);
  // The folder is tested as well as the error code, so the work starts only if the path really is
  // a directory.
  if (ec || !std::filesystem::is_directory(opt.out)) return printError("cannot make the folder " + inQuotes(opt.out), 2);
  std::vector<std::pair<std::string, int>> jobs;
  // No pack named means all of them. In the loop below, scene 0 is the home screen and is left
  // out, and a negative level means every level.
  std::vector<std::string> packs = opt.pack.empty() ? content->packs() : std::vector<std::string>{opt.pack};
  for (auto& p : packs) {
    if (!content->hasPack(p)) return printError("unknown pack " + inQuotes(p), 2);
    for (int i : content->sceneIndices(p))
      if (i != 0 && (opt.level < 0 || i == opt.level)) jobs.push_back({p, i});
  }
  if (jobs.empty()) return printError("no level to draw", 2);
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
  int width = opt.jobs > 0 ? opt.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  auto done = runInChildren(jobs.size(), width,
                            [&](size_t i) { return levelSheet(opt, jobs[i].first, jobs[i].second); });
  int failed = 0;
  // `done` has the same indices as `jobs`, so the output order does not depend on which child ends
  // first.
  for (size_t i = 0; i < jobs.size(); ++i) {
    std::cout << (done[i].second.empty() ? jobs[i].first + " level " + std::to_string(jobs[i].second) + ": crashed\n"
                                         : done[i].second);
    if (!done[i].first) ++failed;
  }
  // The overview: every level's start, six to a row, per pack.
  for (auto& p : packs) {
    std::vector<size_t> mine;
    for (size_t i = 0; i < jobs.size(); ++i)
      if (jobs[i].first == p) mine.push_back(i);
    // With a single level, the level's own sheet already shows its start.
    if (mine.size() < 2) continue;
    const int cols = 6, w = opt.width, h = opt.height;
    // Rounds up: 8 levels need (8 + 5) / 6 = 2 rows. With fewer than six levels the sheet is only
    // as wide as their number.
    int rows = int((mine.size() + cols - 1) / cols);
    SDL_Surface* sheet = newSheet(w * std::min<int>(cols, int(mine.size())), rows * (h + kCaptionLine));
    for (size_t k = 0; k < mine.size() && sheet; ++k) {
      // Fills row by row: k = 7 lands in the second column of the second row.
      int x = int(k % cols) * w, y = int(k / cols) * (h + kCaptionLine);
      const auto& [pack, level] = jobs[mine[k]];
      if (SDL_Surface* pic = shoot(pack, level, Moment{"start", {}, 0.3}, content, w, h, err)) {
        place(sheet, pic, x, y);
        SDL_FreeSurface(pic);
      }
      // Drawn even when the picture could not be made, so an empty cell still names its level.
      caption(sheet, pack + " level " + std::to_string(level), x, y + h, w);
    }
    if (sheet) {
      std::string path = sheetName(opt.out, p, "start");
      std::string why;
      if (writePng(sheet, path, why)) std::cout << path << "\n";
      else failed += printError("cannot write " + path + " (" + why + ")", 1);
      SDL_FreeSurface(sheet);
    }
  }
  // The count is reduced to 1 because an exit status holds only 8 bits on Unix, where 256 failures
  // would read as success.
  return failed ? 1 : 0;
}

}  // namespace pf::app
