// Shell links: the Start-menu shortcuts, the desktop shortcut, and the programs of <RUN>.
#pragma once

int CreateShellLink(const char *link, const char *target, const char *folder, const char *icon);
bool CreateProgramShortcuts();
// False, the player told why, when the desktop link's name or icon is a refused script path.
bool DesktopShortcutUsable();
void CreateDesktopShortcut();
bool RunAfterInstall();
