// Each subcommand of the command line, added to the `marvo` app; one file a subcommand.
#pragma once

#include "cli/frame/cli_command.hpp"

cli_command add_init_command(CLI::App& marvo);
cli_command add_dump_command(CLI::App& marvo);
cli_command add_undump_command(CLI::App& marvo);
cli_command add_explain_command(CLI::App& marvo);
cli_command add_schedule_command(CLI::App& marvo);
cli_command add_compare_payoff_command(CLI::App& marvo);
cli_command add_chart_command(CLI::App& marvo);
cli_command add_statement_command(CLI::App& marvo);
cli_command add_report_command(CLI::App& marvo);
cli_command add_what_if_command(CLI::App& marvo);
cli_command add_solve_command(CLI::App& marvo);
cli_command add_simulate_command(CLI::App& marvo);
