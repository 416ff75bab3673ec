// Stand-in for the movie player that the shell associates with the movie's file type:
// records how it was started, its command line (the movie to play) included, and ends.
#include "tools/standins/standin_log.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RecordStart("player");
    return 0;
}
