#pragma once

// The plug-in module's own handle, through which the editor finds the module's resources. The host entry
// sets it once the module is loaded; it is empty until then.

// Records the module handle (an HINSTANCE on Windows, the shared object's handle elsewhere).
void SetPluginModuleHandle(void* handle);
// The recorded module handle, or null before the host entry has set it.
void* GetPluginModuleHandle();
