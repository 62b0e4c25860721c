// The picture decoder the game links, built from the same header for the fuzz targets.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
