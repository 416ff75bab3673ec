// What start-up does with the launch menu's choice.
#pragma once

// Runs the action of MenuChoice and ends in the quit path or, for installation and for
// any unlisted value, in install mode; gives the program's exit code.
int DispatchMenuChoice(int showCommand);
