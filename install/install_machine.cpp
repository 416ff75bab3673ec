#include "install/install_machine.h"

#include <windows.h>

// Until the install run exists, install mode ends the program at its first step.
void StepInstall()
{
    PostQuitMessage(0);
}
