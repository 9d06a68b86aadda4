#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports them all, so no loader is needed.

#include <GL/gl.h>
#include <GL/glext.h>
