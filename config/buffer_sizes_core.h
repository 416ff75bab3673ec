// The sizes of the fixed text buffers that the program and its records share.
#pragma once

// Every path buffer: 511 bytes of CP932 and the terminating zero. A path that does not fit
// is never cut (it would name another file); it is refused where it is made.
enum { pathBufferSize = 512 };

// A text field that is not a path (a title, a registry key or value, a window class, a
// message), held in a buffer of the same size as the records and the script lines give it.
enum { textFieldSize = 512 };

// A message a box shows: a text field with a path or two and the program's own words.
enum { messageBufferSize = 1024 };

// A command line that a list entry or a link holds: a quoted path and its arguments.
enum { commandLineSize = 600 };

// A folder's path with its last backslash: a path and one byte more, ended by its zero.
enum { folderPrefixSize = pathBufferSize + 2 };

// The bytes read at a time where two files are compared.
enum { compareBlockSize = 65536 };
