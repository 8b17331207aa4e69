#pragma once

#include "app/LaunchOptions.h"

#include <optional>
#include <string>

// Turns the executable's arguments into LaunchOptions. Flags take their value either as the next
// argument (`--frames 600`) or joined with '=' (`--frames=600`); a flag given twice keeps the last
// value. Parsing never throws: a bad argument list yields a message naming the flag.
class CommandLine {
public:
    struct ParseResult {
        // Set when the arguments are good.
        std::optional<LaunchOptions> options;
        // Set when they are not: one line naming the flag and what is wrong with it.
        std::string error;
    };

    // argv[0] is the program name and is skipped. --help or -h anywhere wins over everything else,
    // including errors elsewhere in the list.
    static ParseResult Parse(int argc, const char* const* argv);

    // The usage text printed by --help, ending in a newline.
    static std::string HelpText();
};
