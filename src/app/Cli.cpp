#include "app/Cli.h"
namespace pf::app {
int main(int, char**) { return 0; }
}
