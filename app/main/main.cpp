/*
 * Turns the command line into one run of the application; the exit status is 2 for unusable
 * arguments, 0 for help, otherwise Run's result.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine::ParseResult parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "antswarm: %s\nTry 'antswarm --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->showHelp) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    return Application(*parsed.options).Run();
}
