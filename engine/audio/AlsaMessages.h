#pragma once
// ALSA (under SDL's audio) prints its own complaints straight to stderr, eight lines and more on a
// machine without a sound card. While routed, they go to the engine's log instead, as
// "Audio: ALSA lib FILE:LINE:(FUNCTION) MESSAGE"; the audio backend sums the failure up in a line
// of its own. Without libasound on the machine this does nothing.
namespace engine {

// Routes ALSA's messages to the log (true) or gives them back to ALSA's own printing (false).
// Calls pair up: the messages go back when the last caller that routed them says false. Returns
// whether ALSA's messages go to the log now.
bool routeAlsaMessagesToLog(bool on);

}  // namespace engine
