// `suk check [--tree DIR] [--fix] SCRIPT`: what the installer would make of a setup script,
// and with the disc's tree, of the disc.
#pragma once

// The arguments after "check". Exit codes: 0 clean, 1 findings, 2 usage, 3 the script or
// the tree cannot be read, 4 the fixed script cannot be written.
int RunCheck(int argc, char **argv);
