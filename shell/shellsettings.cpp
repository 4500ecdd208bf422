#include "shell/shellsettings.h"
