// The net worth schedule's screens: the output window, its pages, the paid-off window.
#include <array>
#include <cstdio>

#include "amort/advisory_windows.hpp"
#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/schedule_walk.hpp"
#include "amort/schedule_window.hpp"
#include "amort/schedules.hpp"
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
class net_worth_windows final : public advisory_windows {
  public:
    void paid_off(int, amort_debt& entry) override {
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

// Green rows (light green once free of debt) while Net Worth is positive, on a page green
// or red as the starting Net Worth is.
class net_worth_window final : public schedule_window {
  public:
    explicit net_worth_window(window* w) : schedule_window(w, ucolors.heading_attr(), red) {}

    walk_step start(const schedule_record& r) override {
        page_attr_ = r.figures[0] >= 0.0 ? green : red;
        return schedule_window::start(r);
    }
    walk_step row(const schedule_record& r) override {
        // A row in the red keeps the colour of the row before it (or of the page).
        if (r.figures[0] > 0.0)
            wn_color(w_, r.figures[4] == 0.0 ? light_green : green);
        return schedule_window::row(r);
    }
};

}  // namespace

void net_worth_amort() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, green, red);
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Net Worth Amortization. ", green);

    enter_amort_params();
    schedule_input input{
        .kind = schedule_kind::net_worth, .months = amort_months, .tax_rate = tax_rate};
    input.last_debt = copy_flagged_debts(input.debts);
    input.last_invest = copy_flagged_investments(input.invests);

    net_worth_windows handler;
    net_worth_window output(w);
    walk_schedule(input, handler, output);
    wn_close(w);
}
