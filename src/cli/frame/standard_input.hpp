// The standard input read whole, as dump and undump read it, but never without end: a
// stream larger than anything of the program's is refused once it passes the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// At most `limit` + 1 bytes (more than `limit`: the stream is too large). Throws
// cli_failure (status 1) when the stream cannot be read.
std::vector<std::uint8_t> standard_input_bytes(std::size_t limit);
