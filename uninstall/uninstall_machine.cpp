#include "uninstall/uninstall_machine.h"

#include <windows.h>

// Until the uninstall run exists, its first step ends the program.
void StepUninstall()
{
    PostQuitMessage(0);
}
