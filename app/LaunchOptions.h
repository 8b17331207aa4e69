#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Every field holds the value the game uses when its flag is
// absent, so a default-constructed record is a plain start.
struct LaunchOptions {
    // What to do: play (the default), `settings ...` or `validate`.
    enum class Command { Play, Settings, Validate };
    Command command = Command::Play;
    // The words after `settings`: "list", "get KEY", "set KEY TYPE VALUE", "delete KEY", "reset".
    std::vector<std::string> commandArgs;

    // --help / -h: print the usage text and exit without running.
    bool showHelp = false;
    // --headless: no window; drawing and sound go to null backends and each frame advances game
    // time by frameDt, so a run is repeatable.
    bool headless = false;
    // --frames N: stop after N frames (N >= 1). None: no frame limit.
    std::optional<int> frames;
    // --seconds S: stop once S seconds of game time have passed (S > 0). None: no time limit.
    // Never set together with frames.
    std::optional<double> seconds;
    // --frame-dt S: seconds of game time per frame in headless runs and in runs that replay an
    // input file (S > 0).
    double frameDt = 1.0 / 60.0;
    // --seed N: seed of engine::Random (0 to 2^64 - 1); the default keeps runs repeatable.
    std::uint64_t seed = engine::Random::kDefaultSeed;
    // --log FILE: also append every log line to this file. Empty: console only.
    std::string logFile;
    // --scene NAME: play this scene of the build list instead of the first one.
    std::optional<std::string> scene;
    // --scene-file FILE: play this scene file (it need not be in the build list).
    std::optional<std::string> sceneFile;
    // --settings FILE: the stored-settings file; ":memory:" keeps them in memory only. Empty: the
    // default file under $XDG_DATA_HOME/antswarm/.
    std::string settingsPath;
    // --content DIR: the content folder. Empty: the one the build set up.
    std::string contentDir;
    // --input FILE: play the scripted input in FILE (format in the README). Empty: no script.
    std::string inputFile;
    // --screenshot FILE: write the last frame drawn in the window as a PNG. Empty: none.
    std::string screenshotFile;
    // --record-input FILE: at the end of the run, write the input it played (the devices', the
    // bot's or a script's) as a scripted-input file that --input plays. Empty: none.
    std::string recordInputFile;
    // --set KEY:TYPE:VALUE (repeatable, only with --settings :memory:): stored settings set before
    // play, as `settings set KEY TYPE VALUE` would, for tests and figures.
    struct SettingPreset {
        std::string key;
        std::string type;  // int, float or string
        std::string value;
        bool operator==(const SettingPreset&) const = default;
    };
    std::vector<SettingPreset> presetSettings;
    // --events FILE: where the outside services' stand-ins write their events, one JSON line each;
    // "-" for standard output, "none" for nowhere. Empty: $XDG_DATA_HOME/antswarm/events.jsonl.
    std::string eventsFile;
    // --service-delay S: seconds the social network takes to initialise (S >= 0).
    double serviceDelay = 0.25;
    // --service-fail social: the social network's initialisation fails; social-hang: it never
    // answers.
    enum class ServiceFault { None, SocialFails, SocialHangs };
    ServiceFault serviceFault = ServiceFault::None;
    // --width N, --height N: the window's size in points (a portrait phone by default). Headless
    // runs keep the screen size the runtime starts with.
    int windowWidth = 540;
    int windowHeight = 960;
    // --autoplay: the bot plays through the player's input path instead of the devices or a script.
    bool autoplay = false;
    // --autoplay-levels N: the run ends (status 0) once the bot has completed N levels.
    std::optional<int> autoplayLevels;
    // --autoplay-stuck S: seconds of game time without progress before the bot gives up (status 1).
    // None: the bot's default.
    std::optional<double> autoplayStuckSeconds;
};
