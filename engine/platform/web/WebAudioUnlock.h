#pragma once

namespace engine {

// Browsers keep a page's sound suspended until the player does something on it. Install listens
// for the first touch, click or key press that lets a page start sound and resumes the audio
// context that OpenAL plays into (made before or after Install); it stops listening once sound
// runs. Touches count when they end: that is when a phone's browser allows it. While the page is
// hidden it draws no frames, so the game cannot pause its sounds itself: the output is held then
// and goes on when the page is back. Built only for the browser; does nothing when the build has
// no OpenAL.
class WebAudioUnlock {
public:
    static void Install();
    // Whether every audio context of OpenAL is playing (false while there is none).
    static bool Unlocked();
};

}  // namespace engine
