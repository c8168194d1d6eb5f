// The net worth schedule's screens: the output window, its pages, the paid-off window.
#include <array>
#include <cstdio>

#include "amort/advisory_windows.hpp"
#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/net_worth_math.hpp"
#include "amort/schedule_text.hpp"
#include "amort/schedules.hpp"
#include "amort/window_printer.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr int green = 2;
constexpr int light_green = 10;
constexpr int red = 4;

// The advisories, and the new payment of a paid-off loan, which from then on goes into
// Capital each month. Only the working copy changes, never the loan register.
class net_worth_windows final : public net_worth_handler {
  public:
    void capital_advisory(const amort_invest& entry) override { show_capital_advisory(entry); }
    void contribution_advisory(const amort_invest& entry) override {
        show_contribution_advisory(entry);
    }
    void paid_off(amort_debt& entry) override {
        window* w = wn_open(page_bordered, 7, 7, 30, 12, red, 7);
        if (w == nullptr)
            critical_error(" w5 not opened in amort. ");
        wn_title(w, " Enter New Payment ");
        wn_printf(w, "\n Your debt is paid off for\n ");
        wn_printf(w, "%s", entry.name.data());
        wn_printf(w, "\n\n From here on your payment");
        wn_printf(w, "\n will be contributed to your");
        wn_printf(w, "\n investment.  You may now");
        wn_printf(w, "\n enter a reduced payment to");
        wn_printf(w, "\n reflect increased cash flow.");

        form_handle fields = open_form(3, " Payment form not opened in amort. ");
        form* f = fields.get();
        std::snprintf(payment_text_.data(), payment_text_.size(), "%#8.2lf", entry.payment);
        wn_gdouble(1, f, 0, w, 10, 2, "Payment: $", green, '_', &entry.payment, 8, 2, 0.0,
                   999999.99, payment_text_, " Reduced payment, for increased cash flow. ",
                   " You must enter a valid value. ");
        wm_frmget(f);
        fields.reset();
        wn_close(w);
    }

  private:
    std::array<char, 30> payment_text_{};
};

void print_page_header(window* w, int page_colour) {
    wn_clr(w);
    wn_color(w, ucolors.heading_attr());
    window_printer out(w);
    print_net_worth_header(out);
    wn_color(w, page_colour);
}

}  // namespace

void net_worth_amort() {
    int page_colour = red;
    window* w = wn_open(page_bordered, 3, 3, 72, 17, green, page_colour);
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Net Worth Amortization. ", green);

    enter_amort_params();
    debt_work debts{};
    invest_work invests{};
    const int last_debt = copy_flagged_debts(debts);
    const int last_invest = copy_flagged_investments(invests);
    net_worth_run run = start_net_worth_run(invests, last_invest, debts, last_debt, tax_rate);

    page_colour = run.net_worth >= 0.0 ? green : red;
    wn_color(w, page_colour);
    window_printer out(w);
    print_starting_net_worth(out, run.net_worth);
    key_prompt('C');

    net_worth_windows handler;
    for (int m = 1; m <= amort_months; ++m) {
        if (run.month_of_year == 0)
            print_page_header(w, page_colour);
        const net_worth_row row = step_net_worth_month(run, handler);
        // A row in the red keeps the colour of the row before it (or of the page).
        if (row.net_worth > 0.0)
            wn_color(w, row.debt == 0.0 ? light_green : green);
        print_guards(out, row.guards);
        print_net_worth_row(out, m, row);
        bool stop = row.guards.fired();
        if (run.month_of_year == 12) {
            wn_color(w, ucolors.heading_attr());
            print_year_mark(out, m);
            const int answer = key_prompt('Q');
            if (answer == 'q' || answer == 'Q')
                stop = true;
            run.month_of_year = 0;
        }
        if (stop)
            break;
    }

    print_net_worth_totals(out, run);
    key_prompt('C');
    wn_close(w);
}
