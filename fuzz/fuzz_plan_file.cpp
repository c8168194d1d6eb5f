// The plan file of --plan over hostile input: any text is read or refused with one usage
// message `plan.txt:LINE: ...` (or `plan.txt: ...`) on one line, never a crash; what is read
// holds only months, amounts and rates in their ranges.
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/frame/cli_command.hpp"
#include "cli/schedules/plan_file.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const plan_file plan = parse_plan(text, "plan.txt");
        for (const plan_line& l : plan.lines) {
            const double highest = l.kind == plan_event_kind::rate ? 99.99 : 999999.99;
            if (!(l.amount >= 0.0 && l.amount <= highest) || l.date.year < 1900 ||
                l.date.year > 2200 || l.date.month < 1 || l.date.month > 12 || l.name.empty())
                std::abort();
            if (plan_line_text(l).find('\n') != std::string::npos)
                std::abort();
        }
    } catch (const cli_failure& f) {
        if (f.status != cli_usage || !f.message.starts_with("plan.txt:") ||
            f.message.find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}
