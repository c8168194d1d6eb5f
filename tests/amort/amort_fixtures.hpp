// Working entries and scripted answers for the schedule tests.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "amort/advisory_handler.hpp"
#include "amort/amort_records.hpp"
#include "amort/debt_schedule_math.hpp"
#include "amort/net_worth_math.hpp"

inline amort_debt loan(const char* name, double amount, double rate, double payment,
                       double deductible = 0.0) {
    amort_debt d;
    std::snprintf(d.name.data(), d.name.size(), "%s", name);
    d.amount = amount;
    d.rate = rate;
    d.payment = payment;
    d.deductible = deductible;
    return d;
}

// The investment of the two-month example: 1000 at 1 % a month, 100 a month, half of it
// matched into a fund growing 0.5 % a month.
inline amort_invest example_investment(char before_tax, char tax_status) {
    amort_invest e;
    std::snprintf(e.name.data(), e.name.size(), "%s", "Savings");
    e.capital = 1000.0;
    e.rate = 0.01;
    e.contribution = 100.0;
    e.matching = 0.5;
    e.matching_rate = 0.005;
    e.before_tax = before_tax;
    e.tax_status = tax_status;
    return e;
}

// A number as the schedules print it.
inline std::string shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Records every event and answers each paid-off loan with the next scripted payment
// (keeping the old payment when the script has run out).
struct recording_handler final : debt_payoff_handler, net_worth_handler {
    std::vector<double> answers;
    std::vector<std::string> events;

    void paid_off(amort_debt& entry) override {
        events.push_back(std::string("paid off ") + entry.name.data());
        if (!answers.empty()) {
            entry.payment = answers.front();
            answers.erase(answers.begin());
        }
    }
    void capital_advisory(const amort_invest& entry) override {
        events.push_back(std::string("capital ") + entry.name.data());
    }
    void contribution_advisory(const amort_invest& entry) override {
        events.push_back(std::string("contribution ") + entry.name.data());
    }
};
