#pragma once
// The game's own singletons end with the engine: registerGameShutdown() adds their teardown to the
// engine context's shutdown, after the director has ended the scenes and before the engine's
// caches and audio go. The application registers it at launch; a test that uses the game's
// singletons without the application registers it in its set-up. Registering again is harmless.
void registerGameShutdown();
