// The sizes of the fixed text buffers that the program and its records share.
#pragma once

// Every path buffer: 511 bytes of CP932 and the terminating zero. A path that does not fit
// is never cut (it would name another file); it is refused where it is made.
enum { pathBufferSize = 512 };

// A text field that is not a path (a title, a registry key or value, a window class, a
// message), held in a buffer of the same size as the records and the script lines give it.
enum { textFieldSize = 512 };
