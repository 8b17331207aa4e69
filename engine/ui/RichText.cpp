/*
 * Turns marked-up label text into styled runs in one pass from left to right. Parse makes a fresh
 * Parser for each call and its Run loop offers every '<…>' stretch to Apply, which changes the
 * current style or refuses the tag. What is not an accepted tag goes through Append, which writes
 * it in the style current at that moment. Strip runs the same parse and joins the texts, so both
 * agree on what counts as markup.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// The names the log's markup understands too, so one line reads the same in both places.
constexpr NamedColor kNamedColors[] = {
    {"aqua", Rgb(0x00, 0xff, 0xff)},    {"black", Rgb(0x00, 0x00, 0x00)},
    {"blue", Rgb(0x00, 0x00, 0xff)},    {"brown", Rgb(0xa5, 0x2a, 0x2a)},
    {"cyan", Rgb(0x00, 0xff, 0xff)},    {"darkblue", Rgb(0x00, 0x00, 0xa0)},
    {"fuchsia", Rgb(0xff, 0x00, 0xff)}, {"green", Rgb(0x00, 0x80, 0x00)},
    {"grey", Rgb(0x80, 0x80, 0x80)},    {"lightblue", Rgb(0xad, 0xd8, 0xe6)},
    {"lime", Rgb(0x00, 0xff, 0x00)},    {"magenta", Rgb(0xff, 0x00, 0xff)},
    {"maroon", Rgb(0x80, 0x00, 0x00)},  {"navy", Rgb(0x00, 0x00, 0x80)},
    {"olive", Rgb(0x80, 0x80, 0x00)},   {"orange", Rgb(0xff, 0xa5, 0x00)},
    {"purple", Rgb(0x80, 0x00, 0x80)},  {"red", Rgb(0xff, 0x00, 0x00)},
    {"silver", Rgb(0xc0, 0xc0, 0xc0)},  {"teal", Rgb(0x00, 0x80, 0x80)},
    {"white", Rgb(0xff, 0xff, 0xff)},   {"yellow", Rgb(0xff, 0xff, 0x00)},
};

// A colour tag's value: a hexadecimal colour after '#', or a name; quotes around it are allowed.
std::optional<Color> MarkupColor(std::string_view value) {
    // Needs two characters, so that a lone quote is not taken as its own partner and the length
    // minus 2 cannot wrap around. Both ends must be the same kind of quote: "red" in quotes has 5
    // characters and leaves the 3 of red.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.starts_with('#')) return Color::FromHtml(value);
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

// Good for one Run: the open tags are not reset and the runs are moved out at the end.
class Parser {
public:
    explicit Parser(const Color& base) : base_(base) {}

    std::vector<RichTextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                // A refused tag gives up only its '<', and scanning goes on at the next character.
                // In "<<b>x" the first try is "<b", which fails, so one '<' becomes text and the
                // following "<b>" still turns bold on.
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        return std::move(runs_);
    }

private:
    // Applies a tag's effect; false when the tag does nothing (it is then plain text).
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            // A count, not a flag, so that in "<b><b>x</b>y</b>" the y is still bold.
            ++bold_;
            return true;
        }
        if (tag == "/b") {
            if (bold_ == 0) return false;
            --bold_;
            return true;
        }
        if (tag == "/color") {
            if (colors_.empty()) return false;
            colors_.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            const std::optional<Color> c = MarkupColor(tag.substr(6));
            if (!c) return false;
            // Multiplies by the base alpha, not by that of an enclosing colour tag, so nested
            // fades do not add up.
            colors_.push_back(Color(c->r, c->g, c->b, c->a * base_.a));
            return true;
        }
        return false;
    }

    void Append(char ch) {
        const Color color = colors_.empty() ? base_ : colors_.back();
        const bool bold = bold_ > 0;
        // A run starts only when a character arrives, so tags with nothing between them leave no
        // empty run.
        if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold)
            runs_.push_back(RichTextRun{std::string(), color, bold});
        runs_.back().text.push_back(ch);
    }

    Color base_;
    std::vector<Color> colors_;
    int bold_ = 0;
    std::vector<RichTextRun> runs_;
};

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    return Parser(baseColor).Run(text);
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : Parse(text)) out += run.text;
    return out;
}

}  // namespace engine
