// What start-up does with the launch menu's choice.
#pragma once

// Runs the action of the launch menu's choice (the identifier of its button) and ends in
// the quit path or, for installation and for any unlisted value, in install mode; gives the
// program's exit code.
int DispatchMenuChoice(int menuChoice, int showCommand);

// The DirectX button: asks whether to start the setup, shows the caution, starts it.
void ConfirmDirectXSetup();

// Full screen when a backdrop picture was loaded, then the frame loop without a quit
// request: the install machine runs until it ends the program.
int RunInstallMode(int showCommand);
