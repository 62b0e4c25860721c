/* stb_image's implementation, for the phone's build (the desktop links Debian's libstb): the PNG
   decoder alone, the one format the game's pictures come in. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
