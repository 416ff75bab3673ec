// How a stand-in outside program tells the tests how it was started.
#pragma once

// Appends one line to the file that the environment variable STANDIN_LOG names, or else the
// value STANDIN_LOG of HKCU\Software\BrimvaleBench (nothing when neither is set): the
// stand-in's name, its module path, its working folder, the start-up record's flags
// (hexadecimal), fill attribute and show command, the id of the process that started it
// (decimal), and its command line, separated by tabs and ended by CR LF. The command line comes last: it is
// the one field that may hold anything.
void RecordStart(const char *name);
