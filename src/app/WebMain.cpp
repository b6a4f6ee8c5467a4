// The browser build's main(): the game on the page's canvas, one frame per
// animation frame of the browser. The page passes its address's settings as
// arguments: "--pack NAME" (without it, the family chosen last) and, for the
// browser test, "--test" and "--level N".
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Platform.h"
#include "app/WebPlatform.h"
#include "app/Window.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/MixerAudio.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Trace.h"
#include "engine/UI.h"

namespace {

using namespace pf;
using namespace pf::app;

struct WebGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;
  bool firstShown = false;
  bool test = false;
};

WebGame* game = nullptr;

void endGame() {
  emscripten_cancel_main_loop();
  game->window.reset();
  game->engine.reset();  // the audio closes before SDL does
  SDL_Quit();
  // The store's last write reaches lasting storage before the page says goodbye.
  saveTick();
  gameEnded();
}

void frame() {
  double start = emscripten_get_now();
  if (!game->window->step()) {
    endGame();
    return;
  }
  saveTick();
  frameDone(emscripten_get_now() - start, !game->firstShown);
  game->firstShown = true;
}

// The pieces of the screen where a tap reaches `target` (or something inside
// it), found the way a tap finds them: the hit test at points of a grid.
struct Found {
  bool any = false;
  Vec2 min, max, nearest;
};

Found whereTapsReach(GameObject* target, const ScreenFit& fit) {
  Found f;
  constexpr float kStep = 6;  // canvas units between the grid's points
  Vec2 centreSum{0, 0};
  int hits = 0;
  std::vector<Vec2> points;
  for (float y = -ScreenFit::kCanvasHeight / 2 + kStep / 2; y < ScreenFit::kCanvasHeight / 2; y += kStep)
    for (float x = -ScreenFit::kCanvasWidth / 2 + kStep / 2; x < ScreenFit::kCanvasWidth / 2; x += kStep) {
      GameObject* o = hitTestCanvas({x, y});
      while (o && o != target) o = o->parent();
      if (!o) continue;
      Vec2 p = fit.canvasToPixel({x, y});
      if (!f.any) f.min = f.max = p;
      f.min = {std::min(f.min.x, p.x), std::min(f.min.y, p.y)};
      f.max = {std::max(f.max.x, p.x), std::max(f.max.y, p.y)};
      f.any = true;
      centreSum = centreSum + p;
      ++hits;
      points.push_back(p);
    }
  if (!f.any) return f;
  // The hit point nearest the middle of them all: a tap there surely lands.
  Vec2 centre{centreSum.x / float(hits), centreSum.y / float(hits)};
  float best = 1e30f;
  for (Vec2 p : points) {
    float d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
    if (d < best) {
      best = d;
      f.nearest = p;
    }
  }
  return f;
}

std::string answer;

}  // namespace

// For the browser test: where taps reach the active object of that name, in
// the canvas's pixels, as JSON ({"found":false} when nothing of it can be tapped).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pinfold_tap_area(const char* name) {
  OJson j = {{"found", false}};
  if (game && game->test && game->engine && game->window && name) {
    if (GameObject* o = game->engine->find(name)) {
      // The renderer fits the game into the canvas's own pixels.
      int w = 0, h = 0;
      emscripten_get_canvas_element_size("#canvas", &w, &h);
      Found f = whereTapsReach(o, ScreenFit(w, h));
      if (f.any)
        j = {{"found", true}, {"left", f.min.x}, {"top", f.min.y}, {"right", f.max.x}, {"bottom", f.max.y},
             {"x", f.nearest.x}, {"y", f.nearest.y}};
    }
  }
  answer = j.dump();
  return answer.c_str();
}

// For the browser test: the text the active object of that name shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pinfold_text(const char* name) {
  answer.clear();
  if (game && game->test && game->engine && name)
    if (GameObject* o = game->engine->find(name))
      if (auto* t = o->getComponent<Text>()) answer = t->text;
  return answer.c_str();
}

int main(int argc, char** argv) {
  game = new WebGame;
  GameOptions args;
  int level = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pack") == 0 && i + 1 < argc) args.pack = argv[++i];
    else if (std::strcmp(argv[i], "--test") == 0) game->test = true;
    else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) level = std::atoi(argv[++i]);
  }

  // What stops the game from starting is said on standard error; the page shows it too.
  std::ostringstream said;
  std::streambuf* console = std::cerr.rdbuf(said.rdbuf());
  double bootStart = emscripten_get_now();
  // The test reads the game's trace on the console, as a headless run prints it.
  int rc = bootGame(args, game->test ? &std::cout : nullptr, game->engine);
  double bootMs = emscripten_get_now() - bootStart;
  std::cerr.rdbuf(console);
  std::cerr << said.str();
  if (rc != 0) {
    std::string why = said.str();
    while (!why.empty() && why.back() == '\n') why.pop_back();
    if (auto nl = why.rfind('\n'); nl != std::string::npos) why = why.substr(nl + 1);
    gameFailed(why.empty() ? "The game could not start." : why.c_str());
    return rc;
  }
  if (auto* audio = dynamic_cast<MixerAudio*>(&game->engine->audio()))
    std::printf("pinfold: main began at %.0f ms; set-up took %.0f ms, of which sound synthesis %.0f ms\n",
                bootStart, bootMs, audio->synthesisSeconds() * 1000);
  // The test goes straight to a level, as a headless run does: the home
  // screen starts first, so the level finds what the home screen sets up.
  if (game->test && level > 0) {
    const std::string& pack = game->engine->pack;
    if (!game->engine->content().hasScene(pack, level)) {
      std::string why = "pack \"" + pack + "\" has no scene with build index " + std::to_string(level);
      std::cerr << "pinfold: " << why << "\n";
      gameFailed(why.c_str());
      return 2;
    }
    try {
      game->engine->startPending();
      game->engine->loadSceneNow(level);
    } catch (const ContentError& e) {
      std::cerr << "pinfold: " << e.what() << "\n";
      gameFailed(e.what());
      return 2;
    }
  }
  // The canvas's size comes from the page; the numbers only stand in until then.
  game->window = std::make_unique<GameWindow>(WindowOptions{});
  if (std::string error; !game->window->open(error)) {
    std::cerr << "pinfold: " << error << "\n";
    gameFailed("This browser cannot draw the game (no WebGL).");
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
