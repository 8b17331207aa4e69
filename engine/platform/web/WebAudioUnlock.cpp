#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebAudioUnlock.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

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
    var contexts = function() {
        var found = [];
        if (typeof AL === 'undefined' || !AL.contexts) return found;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx) found.push(context.audioCtx);
        }
        return found;
    };
    // The events after which a browser lets a page start sound.
    var events = ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'keydown', 'click'];
    var unlocked = false;
    var stopWhenRunning = function() {
        if (!Module.antswarmAudioRunning()) return;
        unlocked = true;
        events.forEach(function(name) { document.removeEventListener(name, unlock, true); });
    };
    var unlock = function() {
        if (document.visibilityState === 'hidden') return;
        var resuming = contexts().filter(function(c) { return c.state !== 'running'; })
                                 .map(function(c) { return c.resume(); });
        Promise.all(resuming).then(stopWhenRunning, function() {});
    };
    Module.antswarmAudioUnlock = unlock;
    events.forEach(function(name) { document.addEventListener(name, unlock, true); });
    // A hidden page draws no frames, so the game cannot pause its sounds itself: hold the output
    // while hidden, and let it go on when the page is back (once the player has let it start).
    document.addEventListener('visibilitychange', function() {
        var hidden = document.visibilityState === 'hidden';
        contexts().forEach(function(c) {
            if (hidden && c.state === 'running') c.suspend();
            if (!hidden && unlocked && c.state === 'suspended') c.resume();
        });
    });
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
