/*
 * Turns a finished simulation's header and summary into standard output, as text, CSV or JSON.
 * print_simulation picks one printer; the text and CSV printers build each line as a string and
 * send it through put, while the JSON printer gathers the whole document in a json_writer and
 * writes it once at the end. All three walk the same spreads, indexed first by series and then by
 * year, and take nominal or today's figures by a flag. No state is kept between calls.
 */
#include "cli/simulate/simulate_output.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/frame/json_writer.hpp"
#include "cli/frame/version.hpp"
#include "cli/schedules/csv_fields.hpp"

namespace {

// Indexed by the series number, so a summary may have at most two series, and its spreads must
// come in this order: 0 is Net Worth, 1 is Capital.
constexpr std::array<const char*, 2> series_names{"Net Worth", "Capital"};

// snprintf into a string; the attribute lets the compiler check each call's arguments.
__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...) {
    // A result over 159 characters is cut there, since vsnprintf keeps one place for the
    // terminator; a table row's five columns of 13 need 65.
    char text[160];
    std::va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

void put(std::string_view line) {
    // The length is passed because a string_view need not end in a null. Neither call's result is
    // tested here: a failed write sets stdout's error flag, which finish_standard_output reads
    // through ferror.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// A share in per cent to one decimal, or to as many more (up to four) as keep a share that
// is not all or nothing from reading 100.0 or 0.0: an interval of 99.96 to 100 % is not
// "100.0–100.0 %".
std::string per_cent(double share) {
    // A share of 0.0004 is first written "0.0", nothing but zeros and a point, so a second pass
    // gives "0.04" and stops. Exactly 0 or 1 passes at once as "0.0" or "100.0", because both
    // comparisons are strict. A share that still rounds to all or nothing at four decimals keeps
    // that last text.
    std::string text;
    for (int decimals = 1; decimals <= 4; ++decimals) {
        text = format("%.*f", decimals, 100.0 * share);
        const bool reads_all = share < 1.0 && text.starts_with("100");
        const bool reads_none = share > 0.0 && text.find_first_not_of("0.") == std::string::npos;
        if (!reads_all && !reads_none)
            break;
    }
    return text;
}

}  // namespace

// Needs `held` set and `paths` above 0, as it dereferences the one and divides by the other. The
// casts keep the fraction: 950 of 1000 gives 0.95 and prints as 95.0 %, where integer division
// would give 0.
std::string chance_text(const simulation_summary& s) {
    return std::to_string(*s.held) + " of " + std::to_string(s.paths) + " (" +
           per_cent(static_cast<double>(*s.held) / static_cast<double>(s.paths)) +
           " %, 95 % interval " + per_cent(s.held_interval.low) + "\u2013" +
           per_cent(s.held_interval.high) + " %)";
}

namespace {

// What a path must keep to hold: "every withdrawal met in full, Capital never below 0.00".
std::string held_rule_text(const simulation_header& h) {
    std::string rule = h.withdrawals ? "every withdrawal met in full" : "";
    if (h.floor)
        rule += (rule.empty() ? "" : ", ") + format("Capital never below %.2f", *h.floor);
    return rule;
}

std::string runs_text(const simulation_header& h, const simulation_summary& s) {
    if (h.method == return_method::history)
        return std::to_string(s.paths) + " cycles, one a start row";
    return std::to_string(s.paths) + " paths, seed " + std::to_string(h.seed);
}

// Each figure is 13 wide after a 5-wide year, 70 columns in all, and the heading is spaced by hand
// to the same widths: change the two together.
void print_text_table(const std::vector<year_spread>& spreads, bool real, const char* what) {
    put("");
    put(std::string(what) + (real ? ", in today's dollars" : "") +
        ": pointwise percentiles at each year's end");
    put("(each column ranks the paths anew: no path runs down one column)");
    put(" Year          5 %         25 %       Median         75 %         95 %");
    for (const year_spread& y : spreads) {
        const percentile_row& row = real ? y.real : y.nominal;
        // Month 24 prints as 2 and month 18 as 1.5, so a row that does not end a full year shows
        // as a decimal.
        const std::string year =
            y.month % 12 == 0 ? format("%5d", y.month / 12) : format("%5.1f", y.month / 12.0);
        put(year +
            format("%13.2f%13.2f%13.2f%13.2f%13.2f", row[0], row[1], row[2], row[3], row[4]));
    }
}

void print_text(const simulation_header& h, const simulation_summary& s) {
    put("marvo " + std::string(marvo_version) + " simulate " + h.schedule + ": " + runs_text(h, s) +
        ", " + std::to_string(h.months) + " months");
    if (h.method == return_method::lognormal) {
        // The source is lognormal:SD, at most 15 characters: the line stays within 80.
        put("Returns: " + h.source + (h.assumed ? " (the default)" : "") +
            ", an assumption and not a forecast:");
        put("  each investment's monthly return is drawn lognormal, its mean the");
        put(h.correlation == 1.0 ? "  investment's own rate; all investments move together"
                                 : "  investment's own rate; the investments' draws correlated " +
                                       format("%g", h.correlation));
    } else {
        put("Returns: " + h.source);
        put("  sha256 " + h.sha256);
    }
    if (!h.real_from.empty())
        put("Today's dollars by " + h.real_from);
    for (int series = 0; series < s.series; ++series) {
        const std::vector<year_spread>& spreads = s.spreads[static_cast<std::size_t>(series)];
        print_text_table(spreads, false, series_names[static_cast<std::size_t>(series)]);
        if (s.real)
            print_text_table(spreads, true, series_names[static_cast<std::size_t>(series)]);
    }
    put("");
    put("The median path (path " + std::to_string(s.median_path) +
        ", whose last Net Worth is the median), as it ran:");
    std::string head = " Year    Net Worth";
    if (s.series > 1)
        head += "      Capital";
    if (s.real)
        head += "   Net Worth today";
    put(head);
    // Net Worth's years drive the loop and Capital is read at the same index, so Capital's spreads
    // must hold at least as many years.
    for (std::size_t y = 0; y < s.spreads[0].size(); ++y) {
        const year_spread& nw = s.spreads[0][y];
        std::string line =
            nw.month % 12 == 0 ? format("%5d", nw.month / 12) : format("%5.1f", nw.month / 12.0);
        line += format("%13.2f", nw.median_path);
        if (s.series > 1)
            line += format("%13.2f", s.spreads[1][y].median_path);
        // The width of 18 matches "   Net Worth today" in the heading. Only Net Worth gets a today
        // column here; the CSV and JSON give Capital's as well.
        if (s.real)
            line += format("%18.2f", nw.median_path_real);
        put(line);
    }
    if (s.held) {
        put("");
        put("The plan held (" + held_rule_text(h) + ") in");
        put("  " + chance_text(s));
        if (s.failure_months) {
            const percentile_row& f = *s.failure_months;
            put("The month the failed paths failed in, by percentile:");
            put(format("  5 %%: %.0f   25 %%: %.0f   median: %.0f   75 %%: %.0f   95 %%: %.0f",
                       f[0], f[1], f[2], f[3], f[4]));
        }
    }
    if (s.stopped > 0) {
        put("");
        put(std::to_string(s.stopped) +
            " paths passed a bound of the schedule (over 1 billion) and stopped there:");
        put("  their last figures stand for the years they did not run.");
    }
}

// One row for each series, kind of dollars and year: two series with today's dollars over 30 years
// make 120 rows under the heading. The heading fixes five percentiles, so percentile_row must keep
// those five in that order.
void print_csv(const simulation_summary& s) {
    put("series,dollars,month,p5,p25,p50,p75,p95,median_path");
    for (int series = 0; series < s.series; ++series)
        for (int real = 0; real <= (s.real ? 1 : 0); ++real)
            for (const year_spread& y : s.spreads[static_cast<std::size_t>(series)]) {
                const percentile_row& row = real ? y.real : y.nominal;
                std::string line = csv_field(series_names[static_cast<std::size_t>(series)]) +
                                   (real ? ",today," : ",nominal,") + std::to_string(y.month);
                for (const double p : row)
                    line += "," + csv_number(p);
                put(line + "," + csv_number(real ? y.median_path_real : y.median_path));
            }
}

void json_row(json_writer& out, const percentile_row& row) {
    out.begin_array(true);
    for (const double p : row)
        out.number(p);
    out.end_array();
}

// The keys under "returns" depend on the method: lognormal writes assumed, correlation and seed,
// bootstrap sha256 and seed, history sha256 alone.
void print_json(const simulation_header& h, const simulation_summary& s) {
    json_writer out;
    out.begin_object();
    out.key("program");
    out.string("marvo");
    out.key("version");
    out.string(marvo_version);
    out.key("schedule");
    out.string(h.schedule);
    out.key("months");
    out.integer(h.months);
    out.key("paths");
    out.integer(s.paths);
    out.key("returns");
    out.begin_object(true);
    out.key("source");
    out.string(h.source);
    if (h.method == return_method::lognormal) {
        out.key("assumed");
        out.boolean(h.assumed);
        out.key("correlation");
        out.number(h.correlation);
        out.key("seed");
        out.integer(static_cast<std::int64_t>(h.seed));
    } else {
        out.key("sha256");
        out.string(h.sha256);
        if (h.method == return_method::bootstrap) {
            out.key("seed");
            out.integer(static_cast<std::int64_t>(h.seed));
        }
    }
    out.end_object();
    out.key("percentiles");
    out.begin_array(true);
    // Written once for the whole document: the numbers in each year's percentiles array, and in
    // failure_months, match these by position.
    for (const double p : simulated_percentiles)
        out.number(p);
    out.end_array();
    out.key("series");
    out.begin_array();
    for (int series = 0; series < s.series; ++series)
        for (int real = 0; real <= (s.real ? 1 : 0); ++real) {
            out.begin_object();
            out.key("name");
            out.string(series_names[static_cast<std::size_t>(series)]);
            out.key("dollars");
            out.string(real ? "today" : "nominal");
            out.key("years");
            out.begin_array();
            for (const year_spread& y : s.spreads[static_cast<std::size_t>(series)]) {
                out.begin_object(true);
                out.key("month");
                out.integer(y.month);
                out.key("percentiles");
                json_row(out, real ? y.real : y.nominal);
                out.key("median_path");
                out.number(real ? y.median_path_real : y.median_path);
                out.end_object();
            }
            out.end_array();
            out.end_object();
        }
    out.end_array();
    // At this level median_path is the path's number; inside a year's object the same key holds
    // that path's figure in dollars.
    out.key("median_path");
    out.integer(s.median_path);
    // Without a `held` count these four keys are left out altogether; with one, a null floor means
    // no floor rule, and null failure_months that the summary has no such percentiles.
    if (s.held) {
        out.key("floor");
        if (h.floor)
            out.number(*h.floor);
        else
            out.null();
        out.key("withdrawals_must_be_met");
        out.boolean(h.withdrawals);
        out.key("held");
        out.begin_object(true);
        out.key("paths");
        out.integer(*s.held);
        out.key("of");
        out.integer(s.paths);
        out.key("low");
        out.number(s.held_interval.low);
        out.key("high");
        out.number(s.held_interval.high);
        out.end_object();
        out.key("failure_months");
        if (s.failure_months)
            json_row(out, *s.failure_months);
        else
            out.null();
    }
    out.key("stopped");
    out.integer(s.stopped);
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

}  // namespace

// CSV receives the summary alone and prints only its spreads, so the source, the chance held and
// the count of stopped paths appear just in text and JSON. The parameter `format` hides the helper
// of the same name inside this function.
void print_simulation(const simulation_header& header, const simulation_summary& summary,
                      output_format format) {
    switch (format) {
        case output_format::text:
            print_text(header, summary);
            return;
        case output_format::csv:
            print_csv(summary);
            return;
        case output_format::json:
            print_json(header, summary);
            return;
    }
}
