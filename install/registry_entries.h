// The registry values that the setup script lists for the chosen install type.
#pragma once

bool WriteRegistryEntries();
