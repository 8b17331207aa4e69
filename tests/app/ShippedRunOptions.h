#pragma once

#include "app/LaunchOptions.h"

#include <string>

namespace apptest {

// A headless run of the shipped content that writes no services' events; each test adds what it
// plays (scene, length, input) on top.
inline LaunchOptions ShippedHeadlessRun(const std::string& settingsPath = ":memory:") {
    LaunchOptions options;
    options.headless = true;
    options.settingsPath = settingsPath;
    options.contentDir = ANTSWARM_SHIPPED_CONTENT;
    options.eventsFile = "none";
    return options;
}

}  // namespace apptest
