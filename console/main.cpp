// sedma-console: the card game in a terminal, and the script mode through which
// the game is driven by tools and tests.
#include <iostream>

#include "console/interactive.h"
#include "console/listvoices.h"
#include "console/options.h"
#include "console/scriptmode.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string error;
  auto options = sedma::ParseConsoleOptions(argc, argv, error);
  if (!options) {
    std::cerr << "sedma-console: " << error << "\n\n" << sedma::kConsoleUsage;
    return 64;
  }
  if (options->help) {
    std::cout << sedma::kConsoleUsage;
    return 0;
  }
  if (options->listVoices) return sedma::ListVoices(std::cout, std::cerr);
  if (options->script) return sedma::RunScriptMode(*options);
  return sedma::RunInteractive(*options);
}
