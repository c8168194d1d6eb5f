/*
 * Reads a plan file into checked lines and words them again for display. parse_plan cuts the text
 * into lines, words_of splits each into words, and month_word and event_line check them. These
 * helpers throw a line_failure without a position, which parse_plan turns into a usage failure
 * with path and line number. Names are only stored here, so an unknown loan is not noticed at this
 * stage.
 */
#include "cli/schedules/plan_file.hpp"

#include <cstdio>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/plan_options.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/schedule_fields.hpp"
#include "shell/file_io.hpp"

namespace {

// Whether a word was quoted is kept because keywords count only unquoted, while a name may be
// written either way.
struct word {
    std::string text;
    bool quoted = false;
};

// Carries just the message; parse_plan catches it and adds the path and line number.
class line_failure {
  public:
    std::string what;
};

// The line's words: blanks part them, a double-quoted word keeps its blanks (a backslash
// before a quote or a backslash inside it keeps that one), and `#` outside quotes starts a
// comment.
std::vector<word> words_of(std::string_view line) {
    std::vector<word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so files with CRLF line ends read the same as
        // those with LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        word w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            for (;; ++i) {
                if (i >= line.size())
                    throw line_failure{"the name's closing quote is missing"};
                if (line[i] == '"')
                    break;
                // Only an escaped quote or backslash loses its leading backslash: "a\"b" reads as
                // a"b, while "a\b" keeps its backslash. The length test leaves a backslash at the
                // line's end as plain text.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                w.text += line[i];
            }
            // Steps over the closing quote. What follows directly starts a new word, so "Car"loan
            // gives two words.
            ++i;
        } else {
            // An unquoted word also ends at #, so Car#2 reads as Car and the rest is a comment. A
            // quote inside such a word is an ordinary character.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                w.text += line[i++];
        }
        // An empty pair of quotes still adds a word, with empty text; event_line refuses it as a
        // name.
        words.push_back(std::move(w));
    }
    return words;
}

calendar_month month_word(const word& w) {
    const std::optional<calendar_month> month = calendar_month_of(w.text);
    if (!month)
        throw line_failure{"'" + shown_name(w.text) +
                           "' is not a month: give YYYY-MM, the year 1900 to 2200"};
    return *month;
}

struct kind_name {
    const char* word;
    plan_event_kind kind;
};
constexpr kind_name kinds[] = {{"lump-sum", plan_event_kind::lump_sum},
                               {"rate", plan_event_kind::rate},
                               {"payment", plan_event_kind::payment},
                               {"contribution", plan_event_kind::contribution},
                               {"withdraw", plan_event_kind::withdraw}};

// Checks the words from left to right, so the message concerns the first one that does not fit.
// The expected form depends on the event, and is built as soon as the event is known so that later
// messages can quote it.
plan_line event_line(const std::vector<word>& words) {
    plan_line l;
    l.date = month_word(words[0]);
    if (words.size() < 2)
        throw line_failure{
            "the month needs an event: lump-sum, rate, payment, contribution "
            "or withdraw"};
    const kind_name* found = nullptr;
    for (const kind_name& k : kinds)
        if (words[1].text == k.word)
            found = &k;
    if (found == nullptr || words[1].quoted)
        throw line_failure{"'" + shown_name(words[1].text) +
                           "' is not an event: give lump-sum, rate, payment, contribution or "
                           "withdraw"};
    l.kind = found->kind;
    const char* target = on_a_loan(l.kind) ? "loan" : "invest";
    const bool rate = l.kind == plan_event_kind::rate;
    const std::string form = std::string("YYYY-MM ") + found->word + " " + target + " NAME " +
                             (rate ? "PERCENT recast|keep-payment" : "AMOUNT");
    // A rate line has six words, as in 2027-03 rate loan "Car loan" 5.25 recast; the other events
    // have five. A name with a blank but no quotes fails here, since it counts as two words.
    if (words.size() != (rate ? 6U : 5U))
        throw line_failure{"give " + form};
    // The target word must agree with the event: lump-sum invest is refused, because a lump sum
    // belongs to a loan.
    if (words[2].text != target || words[2].quoted)
        throw line_failure{std::string(found->word) + " is an event of " +
                           (on_a_loan(l.kind) ? "a loan" : "an investment") + ": give " + form};
    l.name = words[3].text;
    if (l.name.empty())
        throw line_failure{"the name is empty: give " + form};
    if (rate) {
        // The rate stays in yearly per cent, not a fraction: 5.25 is stored as 5.25.
        const std::optional<double> percent = decimal_in_range(words[4].text, 99.99);
        if (!percent)
            throw line_failure{"'" + shown_name(words[4].text) +
                               "' is not a rate: give a yearly per cent from 0 to 99.99"};
        l.amount = *percent;
        if (words[5].text == "recast")
            l.recast = true;
        else if (words[5].text != "keep-payment")
            throw line_failure{"'" + shown_name(words[5].text) +
                               "' is not how the payment follows: give recast or keep-payment"};
    } else {
        const std::optional<double> amount = whole_cents(words[4].text);
        if (!amount)
            throw line_failure{"'" + shown_name(words[4].text) +
                               "' is not an amount: give 0 to 999999.99 in whole cents"};
        l.amount = *amount;
    }
    return l;
}

}  // namespace

plan_file parse_plan(std::string_view text, const std::string& path) {
    plan_file plan;
    plan.path = path;
    int number = 0;
    while (!text.empty()) {
        // A last line without a newline gives npos; substr then takes all that is left and the
        // next step empties the text, which ends the loop.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++number;
        try {
            const std::vector<word> words = words_of(line);
            if (words.empty())
                continue;
            // A quoted "start" is not the keyword; it goes on to event_line, which refuses it as a
            // month.
            if (words[0].text == "start" && !words[0].quoted) {
                if (words.size() != 2)
                    throw line_failure{"give start YYYY-MM"};
                if (plan.start)
                    throw line_failure{"a second start line: give the start once"};
                plan.start = month_word(words[1]);
                continue;
            }
            plan_line l = event_line(words);
            // The number is kept with the line because add_plan_events can still refuse it later,
            // and reports the same position.
            l.line = number;
            plan.lines.push_back(std::move(l));
        } catch (const line_failure& f) {
            // The first bad line ends the reading, so no partly read plan is returned.
            throw usage_failure(shown_name(path) + ":" + std::to_string(number) + ": " + f.what);
        }
    }
    return plan;
}

plan_file read_plan_file(const std::string& path) {
    // As every outside file is read: a regular file of a bounded size, or a refusal that
    // says why (not there, a folder, a FIFO, too large).
    const std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(path);
    if (!bytes)
        throw cli_failure{cli_could_not, last_refusal() + "; give --plan a plan file"};
    // The view only borrows the bytes, which live until the call returns; the plan holds its own
    // copies of the text. An empty file gives a plan with no lines.
    return parse_plan(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      path);
}

std::string plan_line_text(const plan_line& l) {
    std::string text = "Plan " + date_text(l.date) + ": ";
    switch (l.kind) {
        case plan_event_kind::lump_sum:
            return text + "lump sum " + amount(l.amount) + " on " + l.name;
        case plan_event_kind::rate: {
            char percent[32];
            // %g drops trailing zeros, so 5.0 shows as 5 and 5.25 as 5.25; it keeps six
            // significant digits.
            std::snprintf(percent, sizeof percent, "%g", l.amount);
            return text + l.name + "'s rate " + percent + " %, " +
                   (l.recast ? "recast" : "payment kept");
        }
        case plan_event_kind::payment:
            return text + l.name + "'s payment " + amount(l.amount);
        case plan_event_kind::contribution:
            return text + l.name + "'s contribution " + amount(l.amount);
        // The withdrawal is worded after the switch, which leaves the function with a return on
        // every path.
        case plan_event_kind::withdraw:
            break;
    }
    return text + "withdraw " + amount(l.amount) + " a month from " + l.name;
}
