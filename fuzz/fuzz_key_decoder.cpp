// The key decoder over raw terminal input: any bytes, any function-key codes, any gaps in
// time, as a terminal (or a line noisy enough) could send them.
//
// The input, byte by byte: 0xFF and two more bytes is a curses function-key code; 0xFE and
// one more byte lets that many milliseconds pass; 0xFD asks for what is due at that time;
// anything else is a character.
#include <chrono>
#include <span>

#include "fuzz_check.hpp"
#include "fuzz_target.hpp"
#include "terminal/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    key_decoder decoder;
    key_decoder::clock_time now{};
    std::size_t decoded = 0;
    auto drain = [&] {
        while (decoder.next())
            ++decoded;
    };
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::uint8_t b = input[i];
        if (b == 0xFF && i + 2 < input.size()) {
            decoder.feed({true, input[i + 1] | (input[i + 2] << 8)}, now);
            i += 2;
        } else if (b == 0xFE && i + 1 < input.size()) {
            now += std::chrono::milliseconds(input[++i]);
            continue;  // the decoder hears of the time at its next call
        } else if (b == 0xFD) {
            decoder.poll(now);
        } else {
            decoder.feed({false, b}, now);
        }
        drain();
        // After any call, a sequence still open is given up on at a time still to come.
        if (const auto deadline = decoder.deadline())
            FUZZ_CHECK(*deadline >= now);
    }
    decoder.flush();
    drain();
    FUZZ_CHECK(!decoder.deadline());
    FUZZ_CHECK(decoded <= 2 * input.size());
    return 0;
}
