// The one function through which every host entry creates an effect instance.
#pragma once

#include "Qim.h"

// Allocates and constructs one Qim, owned by the caller, under a process-wide creation lock, so that no
// two instances of a module are ever under construction at once.
//
// It returns only with an instance. When memory runs out (or any step of the constructor fails) the
// exception passes on: the creation lock is released and the partly built instance is freed on the way.
// Host entries are module boundaries, so they catch everything and answer their standard's "no instance".
Qim* NewPluginInstance();

// The creation lock, created on first use (also when two first requests race); for tests and diagnostics.
RecursiveLock& PluginCreationLock();
