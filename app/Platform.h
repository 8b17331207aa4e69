#pragma once

#include "app/LaunchOptions.h"
#include "engine/storage/SettingsStore.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebInputSource.h"
#include "engine/platform/web/WebStorage.h"
#else
#include "engine/platform/sdl/SdlInputSource.h"
#include "engine/platform/sdl/SdlWindow.h"
#endif

#include <memory>
#include <string>

// The platform the game was built for: its window and live input, and what differs in how a play
// uses them. A browser page's canvas in the web build, an SDL window everywhere else.
struct Platform {
#if defined(__EMSCRIPTEN__)
    using Window = engine::WebCanvas;
    using LiveInput = engine::WebInputSource;

    // The page's canvas; its size is the page's to set.
    static std::unique_ptr<Window> Open(const LaunchOptions&, std::string& error) {
        return Window::Open(error);
    }
    // The browser stops calling a hidden page's frames by itself: nothing to wait for.
    static void WaitWhileAway(Window&) {}
    // A page's files live in memory: every committed write is saved to the browser's storage.
    static void KeepSettings(engine::SettingsStore& store) { engine::WebStorage::FlushAfterCommits(store); }
#else
    using Window = engine::SdlWindow;
    using LiveInput = engine::SdlInputSource;

    static std::unique_ptr<Window> Open(const LaunchOptions& options, std::string& error) {
        engine::SdlWindowSettings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        return Window::Open(settings, error);
    }
    // Sleeps until an event comes (or a tenth of a second), instead of a frame.
    static void WaitWhileAway(Window& window) { window.WaitForEvents(100); }
    // The store's file is on disk once committed.
    static void KeepSettings(engine::SettingsStore&) {}
#endif
};
