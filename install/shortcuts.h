// Shell links: the Start-menu shortcuts, the desktop shortcut, and the programs of <RUN>.
#pragma once

int CreateShellLink(const char *link, const char *target, const char *folder, const char *icon);
bool CreateProgramShortcuts();
// The desktop link to the game; a link name or icon that the script-path rule refuses is
// said, and no link is made.
void CreateDesktopShortcut();
void RunAfterInstall();
