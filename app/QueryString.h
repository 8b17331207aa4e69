#pragma once

#include <string>
#include <string_view>
#include <vector>

// A page's query string as the game's command-line arguments, for CommandLine::Parse:
// "?input=a.json&seconds=5&headless" gives {"--input=a.json", "--seconds=5", "--headless"}. Keys
// and values are percent-decoded ('+' is a space, as in a form); a value stays joined to its key,
// so one that starts with "--" is still a value. Empty parts ("a&&b") are skipped.
class QueryString {
public:
    static std::vector<std::string> ToArguments(std::string_view query);
};
