// Stand-in for a program of the script's <RUN> list: records how it was started and ends.
#include "tools/standins/standin_log.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RecordStart("firstrun");
    return 0;
}
