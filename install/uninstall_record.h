// The uninstall record that an installation leaves in its record folder.
#pragma once

bool WriteUninstallRecord();
