#pragma once

#include <functional>
#include <string>

namespace engine {

class SettingsStore;

// Files that outlast the page. The browser's file system lives in memory; Mount lays the
// browser's persistent store (IndexedDB, through emscripten's IDBFS) under a folder, and Flush
// writes the folder back to it. Saves run in the background, at most one at a time, with the
// requests made meanwhile folded into one more (CoalescedSync). The folder is also saved when the
// page is hidden or closed. Built only for the browser; one folder per page.
class WebStorage {
public:
    using Ready = std::function<void(bool ok, std::string why)>;

    // Mounts the persistent store at `folder` (made if needed) and calls `ready` once the stored
    // files are there to read: ok, or not with why (no IndexedDB, as in some private windows:
    // the folder then works but is lost with the page).
    static void Mount(const std::string& folder, Ready ready);
    // Saves the folder to the persistent store, now or after the save in flight.
    static void Flush();
    // Saves the folder after every commit of `store` that wrote to its file, so a closed tab loses
    // at most the writes of the frame it was closed in. The store must outlive the page's run.
    static void FlushAfterCommits(SettingsStore& store);

    // Whether Mount has finished well.
    static bool Mounted();
    // Whether a save is running or waiting for the one running: what was written is not all in
    // the persistent store yet.
    static bool Saving();
    // Saves started and saves that failed (the first failure is logged).
    static int SavesStarted();
    static int SavesFailed();
};

}  // namespace engine
