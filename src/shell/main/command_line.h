// The command-line parse both programs share: CLI11 reads the arguments into the options the
// program declared, --help prints the help on standard output, and a refused argument gives
// CLI11's one-line reason for the program to print its own way.
#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace tess {

enum class ParseOutcome { Run, HelpPrinted, Refused };

inline ParseOutcome parseCommandLine(CLI::App& app, int argc, char** argv, std::string& why) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return ParseOutcome::HelpPrinted;
  } catch (const CLI::ParseError& e) {
    why = e.what();
    return ParseOutcome::Refused;
  }
  return ParseOutcome::Run;
}

}  // namespace tess
