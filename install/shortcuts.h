// Shell links: the Start-menu shortcuts, the desktop shortcut, and the programs of <RUN>.
#pragma once

int CreateShellLink(const char *link, const char *target, const char *folder, const char *icon);
bool CreateProgramShortcuts();
void CreateDesktopShortcut();
bool RunAfterInstall();
