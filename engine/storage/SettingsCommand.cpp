/*
 * Checks the whole command line before it asks anything of the store, then hands over to one small
 * function per command, whose result is the exit code. Listing and getting only read. Setting,
 * deleting and resetting change the store and then go through Saved, which repeats the commit
 * until it succeeds, the store proves unusable or time runs out. Results go to `out`, complaints
 * to `err`.
 */
#include "engine/storage/SettingsCommand.h"

#include "engine/core/FloatChars.h"
#include "engine/core/LogCapture.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

namespace engine {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

// Returns the exit code, so a caller can report a problem and leave in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "antswarm settings: " << problem << "\n" << SettingsCommand::UsageText();
    return kWrongUsage;
}

// The backslash is escaped too, so that a real tab (written \t) and a stored backslash followed by
// a t (written \\t) stay distinct.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The two overloads let ParseNumber pick its reader by the type of `value`.
std::from_chars_result ReadText(const char* first, const char* last, int& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result ReadText(const char* first, const char* last, float& value) {
    return FloatChars::Read(first, last, value);
}

// The whole text must be the number: no spaces, no trailing letters.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    // std::from_chars takes no leading plus, so one is dropped: "+5" reads as 5. The test of the
    // next character keeps "+-5" from turning into a valid -5, and the size test leaves a lone "+"
    // to fail as it stands.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = ReadText(text.data(), end, value);
    // For an int, "12abc" stops at the a, short of the end, and 3000000000 gives an out-of-range
    // error; both yield none.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// `problem` is set only when none is returned. A string takes any text, even empty; an int refuses
// "1.5" because reading stops at the dot.
std::optional<SettingValue> ParseValue(SettingValue::Kind kind, const std::string& text,
                                       std::string& problem) {
    if (kind == SettingValue::Kind::String) return std::make_optional<SettingValue>(text);
    if (kind == SettingValue::Kind::Int) {
        if (auto value = ParseNumber<int>(text)) return std::make_optional<SettingValue>(*value);
        problem = "'" + text + "' is not an int (a whole number from -2147483648 to 2147483647)";
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan", which a setting should never hold.
    const std::optional<float> value = ParseNumber<float>(text);
    if (value && std::isfinite(*value)) return std::make_optional<SettingValue>(*value);
    problem = "'" + text + "' is not a float (a finite number such as 0.5, -3 or 1e-3)";
    return std::nullopt;
}

// The game commits every frame; a write that meets its lock waits for it this long in all.
constexpr auto kLockPatience = std::chrono::seconds(2);
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Tries at least once, since the deadline is looked at only after a failed commit. Each pause
// lasts 50 ms or more, so at most 40 of them fit into the two seconds. A store that failed to open
// ends the loop at once, as waiting would not help it.
int Saved(SettingsStore& store, std::ostream& err) {
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        bool saved = false;
        {
            // The store's own "tried again" log does not hold here: this process ends next.
            LogCapture quiet;
            saved = store.Commit();
        }
        if (saved) return kDone;
        if (store.OpenFailed() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kRetryPause);
    }
    err << "antswarm settings: " << store.LastError() << "; the change was not saved\n";
    // The user has just been told that the change was not saved, so it must not stay pending and
    // be written later.
    store.DiscardPendingWrites();
    return kFailed;
}

int Missing(std::ostream& err, const std::string& key) {
    err << "antswarm settings: no setting '" << key << "'\n";
    return kFailed;
}

// The kind's name is one of a few fixed words, so only the key and the value need escaping.
int List(SettingsStore& store, std::ostream& out) {
    for (const auto& [key, value] : store.All())
        out << Escaped(key) << '\t' << SettingValue::KindName(value.GetKind()) << '\t'
            << Escaped(value.ToText()) << '\n';
    return kDone;
}

// Unlike List, this prints the value unescaped: a string with a newline in it spans several lines.
int Get(SettingsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    const SettingValue* value = store.Find(key);
    if (value == nullptr) return Missing(err, key);
    out << value->ToText() << '\n';
    return kDone;
}

// The variant holds one alternative at a time, so only one of the three tests passes and one
// setter runs.
int Set(SettingsStore& store, const std::string& key, const SettingValue& value, std::ostream& err) {
    if (const int* i = value.AsInt()) store.SetInt(key, *i);
    if (const float* f = value.AsFloat()) store.SetFloat(key, *f);
    if (const std::string* s = value.AsString()) store.SetString(key, *s);
    return Saved(store, err);
}

// A missing key returns before Saved, so nothing is committed for it.
int Delete(SettingsStore& store, const std::string& key, std::ostream& err) {
    if (!store.DeleteKey(key)) return Missing(err, key);
    return Saved(store, err);
}

int Reset(SettingsStore& store, std::ostream& err) {
    store.DeleteAll();
    return Saved(store, err);
}

}  // namespace

const char* SettingsCommand::UsageText() {
    return "usage: antswarm settings list\n"
           "       antswarm settings get KEY\n"
           "       antswarm settings set KEY int|float|string VALUE\n"
           "       antswarm settings delete KEY\n"
           "       antswarm settings reset\n";
}

int SettingsCommand::Run(const std::vector<std::string>& args, SettingsStore& store, std::ostream& out,
                         std::ostream& err) {
    if (args.empty()) return Usage(err, "expected a command");
    struct Shape {
        const char* name;
        std::size_t words;  // the command and its arguments
        const char* arguments;
    };
    static constexpr Shape kShapes[] = {
        {"list", 1, ""},       {"get", 2, " KEY"}, {"set", 4, " KEY TYPE VALUE"},
        {"delete", 2, " KEY"}, {"reset", 1, ""},
    };
    const Shape* shape = nullptr;
    for (const Shape& candidate : kShapes) {
        if (args[0] == candidate.name) shape = &candidate;
    }
    if (shape == nullptr) return Usage(err, "unknown command '" + args[0] + "'");
    // The count must match exactly, which is what makes args[1] to args[3] below valid to read. A
    // value with spaces has to arrive as a single argument: `set k string a b` has five words and
    // is refused.
    if (args.size() != shape->words)
        return Usage(err, std::string(shape->name) + " takes" +
                              (shape->words == 1 ? " no arguments" : shape->arguments));
    const std::string& command = args[0];
    std::optional<SettingValue> value;
    // The value is parsed ahead of the store check, so a bad one gives exit code 2 even if the
    // store is unusable.
    if (command == "set") {
        const std::optional<SettingValue::Kind> kind = SettingValue::ParseKind(args[2]);
        if (!kind) return Usage(err, "unknown type '" + args[2] + "' (expected int, float or string)");
        std::string problem;
        value = ParseValue(*kind, args[3], problem);
        if (!value) return Usage(err, problem);
    }
    // Only a well-formed command is worth telling that the store is unusable.
    if (store.OpenFailed()) {
        err << "antswarm settings: " << store.LastError() << "\n";
        return kFailed;
    }
    if (command == "list") return List(store, out);
    if (command == "get") return Get(store, args[1], out, err);
    if (command == "set") return Set(store, args[1], *value, err);
    if (command == "delete") return Delete(store, args[1], err);
    // Only "reset" is left here, because unknown names were turned away above. A command added to
    // kShapes needs its own branch before this line, or it would delete every setting.
    return Reset(store, err);
}

}  // namespace engine
