#pragma once

// What this build of the game has; the build system says. A build that does not say has all of it.

// The bot (app/autoplay): native builds have it; the browser build has not (its navigation
// library is not built for WebAssembly).
#ifndef ANTSWARM_AUTOPLAY
#define ANTSWARM_AUTOPLAY 1
#endif

inline constexpr bool kBuildHasBot = ANTSWARM_AUTOPLAY != 0;
inline constexpr const char* kNoBotInThisBuild = "--autoplay: this build of the game has no bot";
