/*
 * Reads the command line ahead of CLI11 and reports a request for help or the first mistake, and
 * also sets up the CLI11 options and help headings. check_usage runs one line_reader over the
 * words: each goes to positional, long_option or short_options, and the two option routes meet in
 * option_named and value_of. The reader's current app moves down as subcommands are met, so later
 * words are judged by the rules of the subcommand chosen. The setup functions walk the same tree
 * of apps recursively.
 */
#include "cli/frame/usage_rules.hpp"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

namespace {

bool is_whole_placeholder(std::string_view type) {
    return type == "MONTHS" || type == "N";
}

bool is_decimal_placeholder(std::string_view type) {
    return type == "AMOUNT" || type == "PERCENT";
}

bool all_digits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "12", "-3", "1.5", ".5", "2.": the forms' digits and point, with a sign in front.
bool is_decimal(std::string_view text, bool whole) {
    // One sign at most is dropped: "+-3" leaves "-3", which fails the digit test, and a lone "-"
    // leaves nothing, which fails too.
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return all_digits(text);
    if (whole)
        return false;
    // Either side of the point may be empty, but not both, so "." is refused. A second point stays
    // in `after` and fails there, as in "1.2.3".
    const std::string_view before = text.substr(0, point);
    const std::string_view after = text.substr(point + 1);
    return (before.empty() || all_digits(before)) && (after.empty() || all_digits(after)) &&
           !(before.empty() && after.empty());
}

// Whole numbers are held as int: more digits than that are out of any range.
bool fits_a_whole_number(std::string_view digits) {
    // from_chars takes a leading minus but not a plus.
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too long for long long sets `error`; one such as 3000000000 is read correctly and
    // then fails the INT_MAX test.
    return error == std::errc{} && end == digits.data() + digits.size() && value >= INT_MIN &&
           value <= INT_MAX;
}

// The option's placeholder without what CLI11 appends for its checks.
std::string placeholder(const CLI::Option& option) {
    std::string type = option.get_type_name();
    // Cuts at the first colon; when there is none, find gives npos and the name is kept whole.
    return type.substr(0, type.find(':'));
}

bool takes_value(const CLI::Option& option) {
    return option.get_items_expected_max() > 0;
}

const CLI::App* subcommand_named(const CLI::App& app, std::string_view name) {
    // The empty filter asks for all declared subcommands; get_subcommands with no argument lists
    // just those already parsed.
    for (const CLI::App* sub : const_cast<CLI::App&>(app).get_subcommands({}))
        if (sub->check_name(std::string(name)))
            return sub;
    return nullptr;
}

std::string subcommand_list(const CLI::App& app) {
    std::string list;
    for (const CLI::App* sub : const_cast<CLI::App&>(app).get_subcommands({}))
        list += (list.empty() ? "" : ", ") + sub->get_name();
    return list;
}

// How many words the command's positionals take; a list takes any number.
std::size_t positional_room(const CLI::App& app) {
    std::size_t room = 0;
    for (const CLI::Option* option : app.get_options()) {
        if (!option->get_positional())
            continue;
        // The largest size_t stands for no limit, so the count in positional cannot exceed it.
        if (option->get_expected_max() > 1 || option->get_type_size_max() > 1)
            return static_cast<std::size_t>(-1);
        ++room;
    }
    return room;
}

// The state of one pass over one command line. It keeps pointers into the CLI11 tree, which must
// outlive both the reader and its verdict.
class line_reader {
  public:
    explicit line_reader(const CLI::App& marvo) : app_(&marvo) {}

    void read(std::span<char*> args) {
        // Starts past the program's name. The option functions get `i` by reference and advance it
        // when they use the next word as a value, so that word is not read again here.
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string_view word = args[i];
            // A lone "-" counts as a positional. The size test also keeps front() from being
            // called on an empty word.
            if (options_ended_ || word == "-" || word.size() < 2 || word.front() != '-') {
                positional(word);
            } else if (word == "--") {
                options_ended_ = true;
            } else if (word.starts_with("--")) {
                long_option(word, args, i);
            } else {
                short_options(word, args, i);
            }
        }
        // Checked after the last word, when app_ is the deepest command reached. --version lifts
        // the need for a subcommand.
        if (app_->get_require_subcommand_min() > 0 && !version_)
            mistake("give a " + std::string(subcommand_word(*app_)) + ": " +
                    subcommand_list(*app_));
    }

    std::optional<usage_verdict> verdict() {
        // Help is tested first so that it outranks a mistake. app_ is read at the end of the line,
        // so --help placed before a subcommand still gives that subcommand's help.
        if (help_)
            return usage_verdict{app_, app_, {}};
        // A non-null app doubles as the sign that a mistake was recorded.
        if (verdict_.app)
            return verdict_;
        return std::nullopt;
    }

  private:
    void mistake(std::string what) {
        if (verdict_.app)
            return;  // the first one is told
        verdict_.app = app_;
        verdict_.mistake = std::move(what);
    }

    void positional(std::string_view word) {
        // A word can choose a subcommand only before the first ordinary argument of the current
        // app. If no subcommand is required, an unknown word falls through and is counted as an
        // argument.
        if (!app_->get_subcommands({}).empty() && positionals_ == 0) {
            if (const CLI::App* sub = subcommand_named(*app_, word)) {
                app_ = sub;
                positionals_ = 0;
                return;
            }
            if (app_->get_require_subcommand_min() > 0) {
                std::string what = "'" + std::string(word) + "' is not a " + subcommand_word(*app_);
                // The commands are in marvo's own help; a command's are named here.
                if (app_->get_parent() != nullptr)
                    what += ": give " + subcommand_list(*app_);
                mistake(what);
                return;
            }
        }
        // The word is counted before the comparison: with room for one, the second makes 2 > 1 and
        // is reported.
        if (++positionals_ > positional_room(*app_))
            mistake("unexpected argument '" + std::string(word) + "'");
        // An empty word names no file or folder.
        if (word.empty())
            mistake("an empty argument ('') names nothing");
    }

    // The option's value: after '=' or in the next word.
    void value_of(const CLI::Option& option, const std::string& name,
                  std::optional<std::string_view> attached, std::span<char*> args, std::size_t& i) {
        if (!takes_value(option)) {
            if (attached)
                mistake("option '" + name + "' takes no value");
            return;
        }
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, so "-3" can be a value, and a
            // "--help" in this place is a value and not a request for help.
            value = args[++i];
        } else {
            mistake("option '" + name + "' needs a value (" + placeholder(option) + ")");
            return;
        }
        const std::string type = placeholder(option);
        // No option takes an empty value (--debt= would read the folder's file instead).
        if (value.empty()) {
            mistake("option '" + name + "' needs a value (" + type + ")");
            return;
        }
        const bool whole = is_whole_placeholder(type);
        // This test and the next exclude each other: for a whole number, 99999999999 is well
        // formed but out of range, while 1.5 is refused for its form.
        if (whole && is_decimal(value, whole) && !fits_a_whole_number(value))
            mistake(name + " " + std::string(value) + " is out of range");
        if ((whole || is_decimal_placeholder(type)) && !is_decimal(value, whole))
            mistake(name + " " + std::string(value) + " is not " +
                    (whole ? "a whole number in decimal digits"
                           : "a number in decimal digits (such as 12.5)"));
    }

    // A null result means there is nothing more to do for this name: it was help or version, which
    // set a flag, or it was unknown and has been reported.
    const CLI::Option* option_named(const std::string& name) {
        if (name == "--help" || name == "-h") {
            help_ = true;
            return nullptr;
        }
        // Below the top app, --version gets no special treatment and is looked up like other
        // options.
        if (name == "--version" && app_->get_parent() == nullptr) {
            version_ = true;
            return nullptr;
        }
        const CLI::Option* option = app_->get_option_no_throw(name);
        if (option == nullptr)
            mistake("unknown option '" + name + "'");
        return option;
    }

    void long_option(std::string_view word, std::span<char*> args, std::size_t& i) {
        const std::size_t equals = word.find('=');
        const std::string name(word.substr(0, equals));
        // "--debt=" yields an empty value rather than none, so value_of refuses it instead of
        // taking the next word.
        const std::optional<std::string_view> attached =
            equals == std::string_view::npos ? std::nullopt
                                             : std::optional(word.substr(equals + 1));
        if (const CLI::Option* option = option_named(name))
            value_of(*option, name, attached, args, i);
    }

    // "-f", "-fk debt", "-kdebt": flags may be run together; a letter that takes a value
    // takes the rest of the word, or the next word.
    void short_options(std::string_view word, std::span<char*> args, std::size_t& i) {
        for (std::size_t at = 1; at < word.size(); ++at) {
            const std::string name = std::string("-") + word[at];
            const CLI::Option* option = option_named(name);
            // Flags, -h and unknown letters all move on to the next letter. In "-fk debt", f is
            // passed over, then k finds no rest and takes "debt" from the next word.
            if (option == nullptr || !takes_value(*option))
                continue;
            const std::string_view rest = word.substr(at + 1);
            value_of(*option, name, rest.empty() ? std::nullopt : std::optional(rest), args, i);
            return;
        }
    }

    const CLI::App* app_;
    usage_verdict verdict_;
    // Ordinary arguments seen by the current app; once above zero, no later word can choose a
    // subcommand.
    std::size_t positionals_ = 0;
    bool version_ = false;
    bool options_ended_ = false;
    bool help_ = false;
};

void visit_options(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        // One word a value, as getopt reads it: "--loans 1 debt" gives debt to SCHEDULE.
        if (!option->get_positional())
            option->allow_extra_args(false);
        // Positionals and options that collect several values keep the policy they were declared
        // with.
        if (option->get_positional() || option->get_expected_max() > 1 ||
            option->get_type_size_max() > 1)
            continue;
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    for (CLI::App* sub : app.get_subcommands({}))
        visit_options(*sub);
}

}  // namespace

void apply_last_one_wins(CLI::App& app) {
    visit_options(app);
}

std::optional<usage_verdict> check_usage(const CLI::App& marvo, std::span<char*> args) {
    line_reader reader(marvo);
    reader.read(args);
    return reader.verdict();
}

void name_subcommand_lists(CLI::App& app) {
    // The top app's word would be "marvo command", so it is replaced here to give the heading
    // "Commands".
    const std::string word = app.get_parent() == nullptr ? "command" : subcommand_word(app);
    // The arithmetic needs a lower-case ASCII first letter: "calculator" becomes "Calculators".
    const std::string heading = static_cast<char>(word.front() - 'a' + 'A') + word.substr(1) + "s";
    for (CLI::App* sub : app.get_subcommands({})) {
        sub->group(heading);
        name_subcommand_lists(*sub);
    }
}

const char* subcommand_word(const CLI::App& app) {
    if (app.get_parent() == nullptr)
        return "marvo command";
    return app.get_name() == "explain" ? "calculator" : "command";
}
