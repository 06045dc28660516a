// The mouse driver's arrow, which the hosts draw over the visual page and never into it.
#pragma once

#include "picture.h"

// 11 x 16, its hot spot at the top-left pixel: black outline (0), white inside (15).
const Picture& pointer_picture();
