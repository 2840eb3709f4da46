#pragma once
// The engine's process-wide values outside the runtime: the screen size the UI lays out for, the
// ad wrapper's state, and what the packages registered (Application::addFreshStartReset: the
// vehicle package's control mode, driver input and speed). Each runtime puts them back to their
// start when it is made, so one run (or one test) never sees
// what an earlier one left. The saved-values store is not among them: whoever opens it installs
// it (engine/prefs/prefs_store.h) and removes it again.

namespace engine {

void resetEngineGlobals();

}  // namespace engine
