// The stb implementations the game and its tests use, compiled once for the browser build, as
// Debian's libstb has them compiled for the desktop.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
