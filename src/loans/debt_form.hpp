// The loan entry form: describe the current loan, then complete what was left out.
#pragma once

void enter_debt();
