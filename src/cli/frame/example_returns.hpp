// The returns table `marvo init --example` writes as returns.csv, so that the examples of
// `marvo simulate --returns bootstrap:FILE` and `history:FILE` run at once: forty years of
// synthetic stock and bond returns and inflation, in per cent (no market's real record).
#pragma once

extern const char* const example_returns_csv;
