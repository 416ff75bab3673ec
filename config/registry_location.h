// The install-path value that `config.registryLocation` names, and the operations on it.
#pragma once
#include <windows.h>

#include "config/registry_location_core.h"
#include "platform/step_result.h"

// The predefined root key of a root digit (HKEY_CLASSES_ROOT ... HKEY_DYN_DATA); null for
// an index outside 0 to 6.
HKEY RootKeyFromIndex(int32_t rootIndex);

// True when the key opens with full access and the value exists (any type, any length).
bool IsInstalled();

// The install folder into `destination` (a path buffer, zero-filled first). False, with the
// destination empty, when the key or the value is missing or the stored path is longer
// than 511 bytes.
bool ReadInstallPath(char *destination);

// Deletes the install-path value, then the key that held it when nothing else is left in it
// (no value, no subkey); keys above it stay. A missing key is not created; an empty key path
// deletes nothing.
// The step that failed, for the caller's log; a key or value that is gone already counts
// as done.
StepResult DeleteInstallKey();

// Deletes the value, then the key that held it when nothing else is left in it; the step
// that failed as DeleteInstallKey gives it. A missing key or value counts as done.
StepResult DeleteValueAndEmptiedKey(HKEY root, const char *subkey, const char *valueName);

// True when the open key holds no value and no subkey.
bool KeyHoldsNothing(HKEY key);
