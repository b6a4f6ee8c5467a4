// The desktop build links Debian's libstb for this; the browser build
// compiles the one piece of stb it uses.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
