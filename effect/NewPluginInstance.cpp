#include "NewPluginInstance.h"

RecursiveLock& PluginCreationLock()
{
    // Initialised exactly once, also under concurrent first calls; destroyed when the module unloads.
    static RecursiveLock creationLock;
    return creationLock;
}

Qim* NewPluginInstance()
{
    LockScope lock(PluginCreationLock());
    return new Qim(IPlugInstanceInfo{});
}
