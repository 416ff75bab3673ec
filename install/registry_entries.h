// The registry values that the setup script lists for the chosen install type.
#pragma once

void WriteRegistryEntries();

// Remembers the keys of those lines for the uninstall record, as writing them does, before
// they are written: the record is made before anything marks the game installed.
void RememberRegistryKeys();

// Writes the value of the registry line `line` (a line of the script's form) for the
// installation in `installFolder` when the value is not there; one that is stays as it is.
void WriteRegistryLineWhenMissing(const char *line, const char *installFolder);
