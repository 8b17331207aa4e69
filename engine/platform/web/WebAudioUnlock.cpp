#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebAudioUnlock.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// clang-format off
// OpenAL's contexts, each with its own AudioContext, are in emscripten's AL object: true when
// there is one and every one plays.
// clang-format off
EM_JS(void, DefineRunningCheck, (), {
    if (Module.antswarmAudioRunning) return;
    Module.antswarmAudioRunning = function() {
        if (typeof AL === 'undefined' || !AL.contexts) return false;
        var any = false;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (!context || !context.audioCtx) continue;
            if (context.audioCtx.state !== 'running') return false;
            any = true;
        }
        return any;
    };
});

EM_JS(int, AudioContextsRunning, (), { return Module.antswarmAudioRunning() ? 1 : 0; });

EM_JS(void, ListenForFirstGesture, (), {
    if (Module.antswarmAudioUnlock) return;
    // The events after which a browser lets a page start sound.
    var events = ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'keydown', 'click'];
    var stopWhenRunning = function() {
        if (!Module.antswarmAudioRunning()) return;
        events.forEach(function(name) { document.removeEventListener(name, unlock, true); });
    };
    var unlock = function() {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        var resuming = [];
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state !== 'running')
                resuming.push(context.audioCtx.resume());
        }
        Promise.all(resuming).then(stopWhenRunning, function() {});
    };
    Module.antswarmAudioUnlock = unlock;
    events.forEach(function(name) { document.addEventListener(name, unlock, true); });
});
// clang-format on

}  // namespace

void WebAudioUnlock::Install() {
    DefineRunningCheck();
    ListenForFirstGesture();
}

bool WebAudioUnlock::Unlocked() {
    DefineRunningCheck();
    return AudioContextsRunning() != 0;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
