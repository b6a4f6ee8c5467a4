#pragma once
namespace pf::app {
// The command line: the window (no subcommand), run, shot, verify, bench.
int main(int argc, char** argv);
}
