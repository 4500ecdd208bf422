#include "shell/settingsfile.h"
