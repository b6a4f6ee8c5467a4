/*
 * Hands the process arguments to pf::app::main and returns its status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return pf::app::main(argc, argv); }
