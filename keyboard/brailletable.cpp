#include "keyboard/brailletable.h"
