// Stand-in for the installed uninstaller (AN\uninstall1.exe): records how it was started and ends.
#include "tools/standins/standin_log.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RecordStart("uninstall1");
    return 0;
}
