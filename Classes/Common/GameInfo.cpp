/*
 * Returns the release name compiled in from GLINT_VERSION, a required macro.
 */
#include "Common/GameInfo.h"

#ifndef GLINT_VERSION
#error "the build names the release in GLINT_VERSION"
#endif

const char* GameInfo::version() {
    return GLINT_VERSION;
}
