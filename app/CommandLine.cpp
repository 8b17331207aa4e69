/*
 * Turns the program's arguments into LaunchOptions, or into one message about the first thing
 * wrong. Parse() looks for a help request, takes the command from the first word, then matches
 * each flag against a table and hands its value to Apply(), which picks a reader for that kind of
 * value. Readers return an empty string on success and an error text otherwise. Rules that involve
 * several flags are checked after the loop, so the order in which flags are written does not
 * matter.
 */
#include "app/CommandLine.h"

#include "app/BuildFeatures.h"

#include "engine/content/ContentPath.h"
#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace {

// A new flag needs an entry here, a row in kFlags and a case in Apply(), and its line in
// HelpText() is written by hand.
enum class Flag {
    Headless,
    Frames,
    Seconds,
    FrameDt,
    Seed,
    Log,
    Scene,
    SceneFile,
    Settings,
    Content,
    Input,
    Screenshot,
    Width,
    Height,
    Autoplay,
    AutoplayLevels,
    AutoplayStuck,
    Events,
    ServiceDelay,
    ServiceFail,
    RecordInput,
    Set
};

// takesValue steers Parse(): true lets it use the following argument as the value, false makes a
// joined "=value" an error.
struct FlagRule {
    std::string_view name;
    Flag flag;
    bool takesValue;
};

constexpr FlagRule kFlags[] = {
    {"--headless", Flag::Headless, false},
    {"--frames", Flag::Frames, true},
    {"--seconds", Flag::Seconds, true},
    {"--frame-dt", Flag::FrameDt, true},
    {"--seed", Flag::Seed, true},
    {"--log", Flag::Log, true},
    {"--scene", Flag::Scene, true},
    {"--scene-file", Flag::SceneFile, true},
    {"--settings", Flag::Settings, true},
    {"--content", Flag::Content, true},
    {"--input", Flag::Input, true},
    {"--screenshot", Flag::Screenshot, true},
    {"--width", Flag::Width, true},
    {"--height", Flag::Height, true},
    {"--autoplay", Flag::Autoplay, false},
    {"--autoplay-levels", Flag::AutoplayLevels, true},
    {"--autoplay-stuck", Flag::AutoplayStuck, true},
    {"--events", Flag::Events, true},
    {"--service-delay", Flag::ServiceDelay, true},
    {"--service-fail", Flag::ServiceFail, true},
    {"--record-input", Flag::RecordInput, true},
    {"--set", Flag::Set, true},
};

// An empty value, as in "--input=", is refused because an empty string in the options already
// means that the flag was not given.
std::string ReadText(std::string_view name, std::string_view value, std::string& out) {
    if (value.empty()) return std::string(name) + " needs a value";
    out = std::string(value);
    return {};
}

// Names must match in full, so "--frame" is not taken for "--frames". The pointer leads into the
// constant table and stays valid.
const FlagRule* FindFlag(std::string_view name) {
    for (const FlagRule& rule : kFlags) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// std::from_chars is locale-independent and rejects trailing junk once we insist on consuming
// every character, which strtol/strtod would not.
template <typename T>
std::from_chars_result ReadWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = engine::FloatChars::Read(text.data(), end, value);
    } else {
        result = std::from_chars(text.data(), end, value);
    }
    // "12abc" reads as 12 and stops at the 'a', which is turned into an error here. A range error
    // keeps its own code, so callers can word it differently.
    if (result.ec == std::errc() && result.ptr != end) result.ec = std::errc::invalid_argument;
    return result;
}

// Leaves `out` unset on failure, so a missing limit and a bad one are never mixed up.
std::string ReadPositiveInt(std::string_view name, std::string_view text, std::optional<int>& out) {
    int value = 0;
    std::from_chars_result result = ReadWhole(text, value);
    // "3000000000" is too large for an int and gets the message with the upper limit.
    // "-3000000000" is out of range too, but being told the maximum would not help there, so it
    // falls through to the plain message, as "0" does.
    if (result.ec == std::errc::result_out_of_range && !text.starts_with('-')) {
        return std::string(name) + " needs a positive whole number up to " +
               std::to_string(std::numeric_limits<int>::max()) + ", got " + Quote(text);
    }
    if (result.ec != std::errc() || value < 1) {
        return std::string(name) + " needs a positive whole number, got " + Quote(text);
    }
    out = value;
    return {};
}

// A window side in points: small enough to fit a desktop, large enough to show the UI.
std::string ReadWindowSide(std::string_view name, std::string_view text, int& out) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 8192;
    int value = 0;
    // Both ends are allowed. A value that does not read and one outside the range share a message,
    // since it states the whole rule.
    if (ReadWhole(text, value).ec != std::errc() || value < kSmallest || value > kLargest) {
        return std::string(name) + " needs a whole number of points from " + std::to_string(kSmallest) +
               " to " + std::to_string(kLargest) + ", got " + Quote(text);
    }
    out = value;
    return {};
}

// The error text in Apply() and the help text both spell this limit out as 1, so they have to
// change with it.
constexpr double kLongestFrame = 1.0;

std::string ReadPositiveSeconds(std::string_view name, std::string_view text, double& out) {
    double value = 0.0;
    std::from_chars_result result = ReadWhole(text, value);
    // The finite test is needed besides the comparison: every comparison with NaN is false, so NaN
    // would pass `value <= 0.0`, and an infinite time limit would never be reached.
    if (result.ec != std::errc() || !std::isfinite(value) || value <= 0.0) {
        return std::string(name) + " needs a positive number of seconds, got " + Quote(text);
    }
    out = value;
    return {};
}

// Reading into an unsigned type accepts no minus sign, so "-1" is an error rather than wrapping
// round to the largest seed.
std::string ReadSeed(std::string_view name, std::string_view text, std::uint64_t& out) {
    std::uint64_t value = 0;
    if (ReadWhole(text, value).ec != std::errc()) {
        return std::string(name) + " needs a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + Quote(text);
    }
    out = value;
    return {};
}

std::string ReadDelaySeconds(std::string_view name, std::string_view text, double& out) {
    double value = 0.0;
    std::from_chars_result result = ReadWhole(text, value);
    // Unlike ReadPositiveSeconds() this accepts 0, which asks for no delay at all.
    if (result.ec != std::errc() || !std::isfinite(value) || value < 0.0) {
        return std::string(name) + " needs a number of seconds, 0 or more, got " + Quote(text);
    }
    out = value;
    return {};
}

// Matches the two words exactly. The default, no fault, cannot be asked for by name; it is what
// remains when the flag is left out.
std::string ReadServiceFault(std::string_view name, std::string_view text, LaunchOptions::ServiceFault& out) {
    if (text == "social") {
        out = LaunchOptions::ServiceFault::SocialFails;
    } else if (text == "social-hang") {
        out = LaunchOptions::ServiceFault::SocialHangs;
    } else {
        return std::string(name) +
               " needs social (its initialisation fails) or social-hang (it never answers), got " +
               Quote(text);
    }
    return {};
}

// KEY:TYPE:VALUE; the value is the rest, colons and all.
std::string ReadSettingPreset(std::string_view name, std::string_view text,
                              std::vector<LaunchOptions::SettingPreset>& out) {
    const std::size_t first = text.find(':');
    // The second search is skipped when there is no first colon, because npos + 1 wraps to 0 and
    // would search from the start again.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    const std::string_view type =
        second == std::string_view::npos ? "" : text.substr(first + 1, second - first - 1);
    // For "name:string:a:b" the colons are at 4 and 11, giving the key "name", the type "string"
    // and the value "a:b". An empty key is refused, an empty value is not. Whether the value suits
    // its type is found out later, when the preset is written to the store.
    if (first == 0 || second == std::string_view::npos ||
        (type != "int" && type != "float" && type != "string")) {
        return std::string(name) + " needs KEY:TYPE:VALUE with TYPE int, float or string, got " + Quote(text);
    }
    // Appended rather than replaced, so the flag can be repeated and the presets keep their order.
    out.push_back(
        {std::string(text.substr(0, first)), std::string(type), std::string(text.substr(second + 1))});
    return {};
}

// Stores one flag's value; returns the error message, empty when the value is good.
std::string Apply(const FlagRule& rule, std::string_view value, LaunchOptions& options) {
    switch (rule.flag) {
        case Flag::Headless:
            options.headless = true;
            return {};
        case Flag::Frames:
            return ReadPositiveInt(rule.name, value, options.frames);
        case Flag::Seconds: {
            // Read into a local first, so the optional is set only by a good value; the presence
            // of options.seconds is what switches the time limit on.
            double seconds = 0.0;
            std::string error = ReadPositiveSeconds(rule.name, value, seconds);
            if (error.empty()) options.seconds = seconds;
            return error;
        }
        case Flag::FrameDt: {
            // A frame longer than a second is not a frame: physics and timers would jump past
            // everything they are meant to see.
            double seconds = 0.0;
            std::string error = ReadPositiveSeconds(rule.name, value, seconds);
            if (error.empty() && seconds > kLongestFrame)
                error = std::string(rule.name) + " needs a positive number of seconds up to 1, got " + Quote(value);
            if (error.empty()) options.frameDt = seconds;
            return error;
        }
        case Flag::Seed:
            return ReadSeed(rule.name, value, options.seed);
        case Flag::Log:
            if (value.empty()) return std::string(rule.name) + " needs a file name";
            options.logFile = std::string(value);
            return {};
        case Flag::Scene: {
            // Set before the value is checked, which does no harm: on an error Parse() returns the
            // message and drops these options. An empty value keeps its "needs a value" message,
            // as the name check reports only when there is no error yet.
            options.scene.emplace();
            std::string error = ReadText(rule.name, value, *options.scene);
            // A scene is named like any content file: "Level1", never a path out of the folder.
            if (const std::string problem = engine::ContentPath::Problem(value); error.empty() && !problem.empty())
                error = std::string(rule.name) + " needs the name of a scene of the build list: " + problem;
            return error;
        }
        case Flag::SceneFile:
            options.sceneFile.emplace();
            return ReadText(rule.name, value, *options.sceneFile);
        case Flag::Settings:
            return ReadText(rule.name, value, options.settingsPath);
        case Flag::Content:
            return ReadText(rule.name, value, options.contentDir);
        case Flag::Input:
            return ReadText(rule.name, value, options.inputFile);
        case Flag::Screenshot:
            return ReadText(rule.name, value, options.screenshotFile);
        case Flag::Width:
            return ReadWindowSide(rule.name, value, options.windowWidth);
        case Flag::Height:
            return ReadWindowSide(rule.name, value, options.windowHeight);
        case Flag::Autoplay:
            options.autoplay = true;
            return {};
        case Flag::AutoplayLevels:
            return ReadPositiveInt(rule.name, value, options.autoplayLevels);
        case Flag::AutoplayStuck: {
            double seconds = 0.0;
            std::string error = ReadPositiveSeconds(rule.name, value, seconds);
            if (error.empty()) options.autoplayStuckSeconds = seconds;
            return error;
        }
        case Flag::Events:
            // "-" and "none" are not treated specially here; they are stored like a file name and
            // passed on to the services.
            if (value.empty()) return std::string(rule.name) + " needs a file name, - or none";
            options.eventsFile = std::string(value);
            return {};
        case Flag::ServiceDelay:
            return ReadDelaySeconds(rule.name, value, options.serviceDelay);
        case Flag::ServiceFail:
            return ReadServiceFault(rule.name, value, options.serviceFault);
        case Flag::RecordInput:
            return ReadText(rule.name, value, options.recordInputFile);
        case Flag::Set:
            return ReadSettingPreset(rule.name, value, options.presetSettings);
    }
    return {};
}

// A failed parse has a message and no options; a good one has options and an empty message.
CommandLine::ParseResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

// The views point into argv, which is enough while parsing; whatever goes into the options is
// copied into strings.
CommandLine::ParseResult CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program's own name. A null entry becomes empty text, because a
    // string_view must not be built from a null pointer.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");

    // Someone asking for help should get it even if the rest of the line is wrong.
    for (std::string_view arg : args) {
        // Looks at every argument, even one in the place of a value, so "--log --help" shows the
        // help instead of complaining about a file name.
        if (arg == "--help" || arg == "-h") {
            LaunchOptions options;
            options.showHelp = true;
            return {options, {}};
        }
    }

    LaunchOptions options;
    std::size_t first = 0;
    // The command word counts only in first place. Further along, "validate" is an unexpected
    // argument, or a word of the `settings` command if that was chosen.
    if (!args.empty() && args[0] == "settings") options.command = LaunchOptions::Command::Settings;
    if (!args.empty() && args[0] == "validate") options.command = LaunchOptions::Command::Validate;
    if (options.command != LaunchOptions::Command::Play) first = 1;

    for (std::size_t i = first; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // The words of `settings` are its own; a value there may start with '-' ("-5").
        bool isFlag = arg.starts_with("--") && FindFlag(arg.substr(0, arg.find('='))) != nullptr;
        // Known flags such as --settings still work after the command word, while an unknown one
        // is passed on: in "settings set note string --draft" the last word is a value, not a
        // wrong option.
        if (options.command == LaunchOptions::Command::Settings && !isFlag) {
            options.commandArgs.emplace_back(arg);
            continue;
        }
        if (!arg.starts_with('-')) return Fail("unexpected argument " + Quote(arg));

        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first '=' separates name and value, so "--set=note:string:a=b" gives the value
        // "note:string:a=b".
        std::size_t equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }

        const FlagRule* rule = FindFlag(name);
        if (!rule) return Fail("unknown option " + Quote(name));

        if (!rule->takesValue) {
            if (value) return Fail(std::string(name) + " takes no value, got " + Quote(arg));
            // The result can be dropped, because the flags without a value, --headless and
            // --autoplay, only set a switch and return no error.
            Apply(*rule, {}, options);
            continue;
        }
        // Only "--" rules out the next argument. That lets "--events -" through, and "--frames -5"
        // reaches its reader, which explains what is wrong with the number. A value that does
        // begin with "--" has to be joined with '='.
        if (!value) {
            // A following flag is not a value: "--log --headless" is a forgotten file name.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return Fail(std::string(name) + " needs a value");
            }
            // Moves the loop past the value too; otherwise it would be read again as an argument
            // of its own.
            value = args[++i];
        }
        // The first error ends the parse. When a flag with a single value is repeated without
        // error, the later one replaces the earlier.
        std::string error = Apply(*rule, *value, options);
        if (!error.empty()) return Fail(std::move(error));
    }

    if (options.autoplay && !kBuildHasBot) return Fail(kNoBotInThisBuild);
    // LimitReached() would follow the frame limit and ignore the other, so giving both is refused
    // rather than half obeyed.
    if (options.frames && options.seconds) return Fail("--frames and --seconds cannot both be given");
    if (options.scene && options.sceneFile) return Fail("--scene and --scene-file cannot both be given");
    if (options.autoplay && !options.inputFile.empty()) {
        // Application::LoadScript() would let the bot's script take the place of the loaded file,
        // and the file would then play no part.
        return Fail("--autoplay plays its own input; it cannot be given with --input");
    }
    // Both are optionals, so even a value equal to the default is noticed when the bot is not
    // playing.
    if (!options.autoplay && (options.autoplayLevels || options.autoplayStuckSeconds)) {
        return Fail("--autoplay-levels and --autoplay-stuck need --autoplay");
    }
    // A link or a script must never change a player's stored progress.
    if (!options.presetSettings.empty() && options.settingsPath != ":memory:") {
        return Fail("--set changes stored settings, so it needs --settings :memory:");
    }
    // Only an empty word list is caught here. Wrong or missing words after that are left to the
    // command, which knows its own usage.
    if (options.command == LaunchOptions::Command::Settings && options.commandArgs.empty()) {
        return Fail("settings needs one of: list, get KEY, set KEY TYPE VALUE, delete KEY, reset");
    }
    return {options, {}};
}

// The default seed is taken from its constant, but the other defaults and limits, such as 64 to
// 8192 for the window and 1 for the frame length, are typed in and must be kept in step with the
// readers above. A build without the bot still lists its flags, with an extra line saying that
// they do not work there.
std::string CommandLine::HelpText() {
    return "Usage: antswarm [options]\n"
           "       antswarm settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset\n"
           "       antswarm validate [--content DIR]\n"
           "\n"
           "Options:\n"
           "  -h, --help      show this help and exit\n"
           "  --headless      run without a window or sound; each frame advances game time by --frame-dt\n"
           "  --frames N      stop after N frames\n"
           "  --seconds S     stop after S seconds of game time\n"
           "  --frame-dt S    seconds of game time per headless frame, at most 1 (default 1/60)\n"
           "  --seed N        seed of the random numbers, 0 to 18446744073709551615 (default " +
           std::to_string(engine::Random::kDefaultSeed) +
           ")\n"
           "  --log FILE      also append every log line to FILE\n"
           "  --scene NAME    play this scene of the build list instead of the first\n"
           "  --scene-file F  play the scene in file F\n"
           "  --settings F    keep stored settings in file F (:memory: for none kept)\n"
           "  --content DIR   read the game's content from DIR\n"
           "  --input FILE    play the scripted input in FILE (see the README)\n"
           "  --screenshot F  write the window's last frame to F as a PNG\n"
           "  --record-input F  at the end, write the input played (devices, bot or script) to F\n"
           "                  as a scripted-input file that --input plays\n"
           "  --set KEY:TYPE:VALUE  with --settings :memory: only: set a stored setting before play,\n"
           "                  as 'settings set' does; TYPE is int, float or string (repeatable)\n"
           "  --width N       the window's width in points, 64 to 8192 (default 540)\n"
           "  --height N      the window's height in points, 64 to 8192 (default 960)\n"
           "  --autoplay      let the bot play: it steers the joystick and presses Next itself\n" +
           std::string(kBuildHasBot ? "" : "                  (not in this build, which has no bot)\n") +
           "  --autoplay-levels N  with --autoplay: end the run (status 0) once N levels are completed\n"
           "  --autoplay-stuck S   with --autoplay: give up (status 1) after S seconds of game time\n"
           "                  without progress (default 30)\n"
           "  --events FILE   write the outside services' events to FILE, - for standard output,\n"
           "                  none for nowhere (default $XDG_DATA_HOME/antswarm/events.jsonl)\n"
           "  --service-delay S  seconds the social network takes to initialise (default 0.25)\n"
           "  --service-fail X   social: its initialisation fails; social-hang: it never answers\n"
           "\n"
           "--frames and --seconds cannot both be given, nor --scene and --scene-file. A value may\n"
           "also be joined to its flag with '=' (--frames=600).\n";
}
