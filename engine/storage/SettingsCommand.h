#pragma once

#include "engine/storage/SettingsStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// `antswarm settings ...`: reads and edits a settings store from the command line.
//   list                  every setting as "key<TAB>type<TAB>value", sorted by key; a tab, newline,
//                         carriage return or backslash in a key or value is written as \t, \n, \r
//                         or \\ so that each setting stays one line of three fields
//   get KEY               the value alone, as stored
//   set KEY TYPE VALUE    TYPE is int, float or string; the value must be a whole 32-bit number,
//                         a finite float, or any text
//   delete KEY
//   reset                 deletes every setting
// Changes are saved before it returns. Exit codes: 0 done; 1 no such key, or the store cannot be
// used or saved; 2 a wrong command, type or value (nothing is changed).
class SettingsCommand {
public:
    // `args` are the words after "settings".
    static int Run(const std::vector<std::string>& args, SettingsStore& store, std::ostream& out,
                   std::ostream& err);

    static const char* UsageText();
};

}  // namespace engine
