/*
 * Turns an exact, case-sensitive match between step and an environment variable into
 * std::bad_alloc.
 */
#include "util/memory_probe.h"

#include <cstdlib>
#include <new>

namespace tolva {

void OutOfMemoryProbe(std::string_view step) {
    const char* at = std::getenv("TOLVA_OUT_OF_MEMORY_AT");
    if (at != nullptr && step == at) throw std::bad_alloc();
}

}  // namespace tolva
