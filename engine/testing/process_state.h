#pragma once
// The engine's process-wide state, back to how a fresh process starts it.
//
// Most state lives in the World (time, scenes, physics worlds, subsystems).
// What is kept per process instead has this one reset: input, random numbers,
// the platform services' built-in defaults (when no world is alive), layer
// names, text measurement, the audio backend factory and the application's
// flags. A set of services installed process-wide belongs to whoever installed
// it (fakes and the desktop set put the previous one back when they go). The
// enabled event systems and the focused text field are kept per process too,
// but as lists and handles of live objects that empty themselves when their
// world goes. Every TestWorld calls this when it is made, so each test, and
// each run of a whole-run test, starts alike.

namespace engine::testing {

void ResetProcessState();

}  // namespace engine::testing
