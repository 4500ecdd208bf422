#include "keyboard/keyboardinput.h"
