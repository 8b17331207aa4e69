#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/web/CoalescedSync.h"
#include "engine/storage/SettingsStore.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace engine {

namespace {

// Where the page writes a failure's message for the callbacks below to read.
char gMessage[256] = {};

// Each callback is called by the page once its asynchronous work ends, through the wasm function
// table (a C function pointer is its index there). Named types: EM_JS cannot read a parameter
// declared as a function pointer.
using Done = void (*)(int ok);
using Request = void (*)();

// clang-format off
EM_JS(void, MountIndexedDb, (const char* folder, char* message, int size, Done loaded), {
    var path = UTF8ToString(folder);
    var finish = function(error) {
        stringToUTF8(error ? String(error.message || error) : "", message, size);
        wasmTable.get(loaded)(error ? 0 : 1);
    };
    try {
        if (typeof indexedDB === 'undefined') throw new Error('this browser keeps no IndexedDB for the page');
        try { FS.mkdir(path); } catch (e) { /* it is there already */ }
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        finish(e);
        return;
    }
    FS.syncfs(true, finish);
});

EM_JS(void, SaveToIndexedDb, (char* message, int size, Done saved), {
    FS.syncfs(false, function(error) {
        stringToUTF8(error ? String(error.message || error) : "", message, size);
        wasmTable.get(saved)(error ? 0 : 1);
    });
});

// A phone's browser may end a hidden page without another word: hiding it saves.
EM_JS(void, SaveWhenHidden, (Request flush), {
    var save = function() { wasmTable.get(flush)(); };
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') save();
    });
    window.addEventListener('pagehide', save);
});
// clang-format on

void StartSave();

struct StorageState {
    std::string folder;
    WebStorage::Ready ready;
    bool mounted = false;
    bool failureReported = false;
    CoalescedSync sync{StartSave};
};

StorageState& State() {
    static StorageState state;
    return state;
}

void Saved(int ok) {
    StorageState& state = State();
    if (ok == 0 && !state.failureReported) {
        state.failureReported = true;
        Log::Error("Saving '" + state.folder + "' to the browser's storage failed (" + gMessage +
                   "); it is tried again at once, up to twice, and again after the next change.");
    }
    state.sync.Finished(ok != 0);
}

void StartSave() { SaveToIndexedDb(gMessage, sizeof gMessage, Saved); }

void FlushFromPage() { WebStorage::Flush(); }

void Loaded(int ok) {
    StorageState& state = State();
    state.mounted = ok != 0;
    if (state.mounted) SaveWhenHidden(FlushFromPage);
    WebStorage::Ready ready = std::move(state.ready);
    state.ready = nullptr;
    if (ready) ready(state.mounted, state.mounted ? std::string() : std::string(gMessage));
}

}  // namespace

void WebStorage::Mount(const std::string& folder, Ready ready) {
    StorageState& state = State();
    state.folder = folder;
    state.ready = std::move(ready);
    MountIndexedDb(folder.c_str(), gMessage, sizeof gMessage, Loaded);
}

void WebStorage::Flush() {
    // Before the mount has loaded, a save would overwrite what is stored with an empty folder.
    if (State().mounted) State().sync.Request();
}

void WebStorage::FlushAfterCommits(SettingsStore& store) {
    store.SetCommitListener([] { Flush(); });
}

bool WebStorage::Mounted() { return State().mounted; }

bool WebStorage::Saving() { return State().sync.Running() || State().sync.Queued(); }

int WebStorage::SavesStarted() { return State().sync.Started(); }

int WebStorage::SavesFailed() { return State().sync.Failed(); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
