// Stand-in for the DirectX setup program on the disc: records how it was started and ends.
#include "tools/standins/standin_log.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RecordStart("dxsetup");
    return 0;
}
