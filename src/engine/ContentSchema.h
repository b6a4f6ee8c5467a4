#pragma once
// The shapes of the resource files (sprites, sound recipes, rigs) and of a
// scene file's own fields, checked when content is loaded. The code that
// reads them later (the renderer, the rig player, the synthesizer) takes the
// types as given, so a number where a text belongs must stop here, as a load
// error that names the file and the place, and not deep inside a frame.
#include <string>

#include "engine/Registry.h"

namespace pf {

// Throws ContentError naming `path` for any value of a wrong type or out of
// range in a file of that kind ("sprites", "clips", "rig", "scene").
void checkContentFile(const std::string& path, const std::string& kind, const Json& j);

// A clip becomes a file name when the sounds are written out: it must be a
// plain name. Empty when `name` is one, else what is wrong with it.
std::string clipNameProblem(const std::string& name);

}  // namespace pf
