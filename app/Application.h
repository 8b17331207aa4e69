#pragma once

#include "app/LaunchOptions.h"

#include <string>

// Runs the game for one launch: sets up logging and the seed, makes the runtime and steps it
// until the frame or time limit of the options (or until interrupted), then shuts it down.
class Application {
public:
    explicit Application(LaunchOptions options) : options_(std::move(options)) {}

    // Returns the process exit code.
    int Run();

private:
    LaunchOptions options_;
};
