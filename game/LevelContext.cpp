/*
 * Resets the level number to 1 with the static state and builds the key prefix: level 3 gives
 * "3_".
 */
#include "game/LevelContext.h"

#include "engine/core/StaticState.h"

namespace {
const engine::StaticReset levelContextReset{[] { LevelContext::SetCurrentLevelNumber(1); }};
}  // namespace

std::string LevelContext::LevelKeyPrefix() { return std::to_string(currentLevelNumber) + "_"; }
