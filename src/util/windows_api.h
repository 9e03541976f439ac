#pragma once

// The Windows API for the platform layer, without the min and max macros
// that would break std::min and std::max, and without the rarely used parts.
// The TextOut macro would rename the canvas's own TextOut; the code that
// means GDI's calls TextOutW.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef TextOut
#endif
