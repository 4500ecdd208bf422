#pragma once
// One run of the built-in program, as the Start command does it.
#include <string>

namespace sedma {

class ReturnStack;
class Runtime;

// Opens data.dta (when it is there), resets the runtime, runs the program on
// the stack of return codes that the runs share and prints the closing word in
// the language of the messages (languageBase). An error that ends the program
// propagates after the data file has been closed; "ready" is then not printed.
void RunStartCommand(Runtime& runtime, ReturnStack& stack, int languageBase);

}  // namespace sedma
