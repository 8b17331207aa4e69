// The game's entry in a browser page. The page's query string is its command line
// (`index.html?scene=Level1&input=FILE&seconds=94`), the browser's frame callback drives
// Application::Frame, stored settings live in the browser's persistent store under /persist, and
// the end of the run is told on the console ("antswarm: run ended with status N") and in the
// page's title ("antswarm: done N"), which is what tests wait for.
#if defined(__EMSCRIPTEN__)

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/QueryString.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebAudioUnlock.h"
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kPersistentFolder = "/persist";
constexpr const char* kSettingsFile = "/persist/settings.db";
// How long the end waits for the last writes to reach the persistent store before it says so.
constexpr int kSaveWaitMilliseconds = 50;
constexpr int kMostSaveWaits = 200;

// The page's one run, made once and never destroyed: the page lives on after the run.
Application* game = nullptr;
bool ended = false;
int saveWaits = 0;

void Announce(int status) {
    std::printf("antswarm: run ended with status %d\n", status);
    std::fflush(stdout);
    EM_ASM({ document.title = 'antswarm: done ' + $0; }, status);
}

// A reload right after the end must find what the run stored.
void AnnounceOnceSaved(void* status) {
    if (engine::WebStorage::Saving() && saveWaits < kMostSaveWaits) {
        ++saveWaits;
        emscripten_async_call(AnnounceOnceSaved, status, kSaveWaitMilliseconds);
        return;
    }
    if (engine::WebStorage::Saving())
        engine::Log::Error(
            "The last settings written may not be kept: the browser's storage is still saving.");
    Announce(static_cast<int>(reinterpret_cast<std::intptr_t>(status)));
}

void EndRun() {
    if (ended) return;
    ended = true;
    emscripten_cancel_main_loop();
    const int status = game->End();
    AnnounceOnceSaved(reinterpret_cast<void*>(static_cast<std::intptr_t>(status)));
}

void PlayFrame(void*) {
    if (!ended && !game->Frame()) EndRun();
}

// Hidden pages get no frames, so the pause is not left to the next one.
void PageHidden() {
    if (!ended) game->PauseIfAway();
}

// A named type: EM_JS cannot read a parameter declared as a function pointer. Kept from
// clang-format, which would split JavaScript's === and !== apart.
using Hidden = void (*)();
// clang-format off
EM_JS(void, PauseWhenHidden, (Hidden hidden), {
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') wasmTable.get(hidden)();
    });
});
// clang-format on

void Start() {
    engine::WebAudioUnlock::Install();
    if (!game->Begin()) {
        EndRun();
        return;
    }
    PauseWhenHidden(PageHidden);
    // The browser's frame callback, at the display's rate; main returns and the page goes on.
    emscripten_set_main_loop_arg(PlayFrame, nullptr, 0, 0);
}

}  // namespace

int main() {
    const std::vector<std::string> words =
        QueryString::ToArguments(emscripten_run_script_string("location.search"));
    std::vector<const char*> argv{"antswarm"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    const CommandLine::ParseResult parsed = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) {
        std::fprintf(stderr,
                     "antswarm: %s\nThe page's query string is the command line: see 'antswarm --help'.\n",
                     parsed.error.c_str());
        Announce(2);
        return 0;
    }
    if (parsed.options->showHelp) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        Announce(0);
        return 0;
    }

    LaunchOptions options = *parsed.options;
    // The page's own file system is lost with the page; only /persist outlasts it.
    const bool kept = options.settingsPath != ":memory:";
    if (options.settingsPath.empty()) options.settingsPath = kSettingsFile;
    // Nobody reads the outside services' stand-ins in a browser, and a file of them under /persist
    // would grow in the player's storage with every session: none, unless asked for.
    if (options.eventsFile.empty()) options.eventsFile = "none";
    game = new Application(std::move(options));
    if (!kept) {
        Start();
        return 0;
    }
    engine::WebStorage::Mount(kPersistentFolder, [](bool ok, const std::string& why) {
        if (!ok) {
            engine::Log::Error("The browser keeps nothing for this page (" + why +
                               "): stored settings last only until it closes.");
        }
        Start();
    });
    return 0;
}

#endif  // __EMSCRIPTEN__
