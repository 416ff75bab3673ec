// The uninstall record that an installation leaves in its record folder.
#pragma once

void RememberRegistryKey(const char *text);
bool WriteUninstallRecord();
