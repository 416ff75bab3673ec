// The folders of an installation, formed from installRoot and gameFolder.
#pragma once
#include <stddef.h>

// installFolder: "%s\\%s" of installRoot and gameFolder, or installRoot alone when
// gameFolder is empty. False (and nothing usable in out) when the path does not fit.
bool FormatInstallFolder(char *out, size_t size);

// recordFolder: "%s\\AN" of the install folder.
bool FormatRecordFolder(char *out, size_t size);
