#pragma once
namespace pf::app {

// What a run of the command line may do. The game's own main allows it all;
// the fuzzing harness keeps the window, verify, sounds and gallery to their
// argument checks and short plays to a few seconds of game time.
struct CliScope {
  bool heavyCommands = true;
  double maxSeconds = 3600;
};

// The command line: the window (no subcommand), run, shot, verify, gallery, sounds.
int main(int argc, char** argv);
int main(int argc, char** argv, const CliScope& scope);

}  // namespace pf::app
