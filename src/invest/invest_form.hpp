// The entry form of the current investment ("Enter/Edit").
#pragma once

void enter_investment();
