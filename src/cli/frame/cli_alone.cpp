// The command line without the screens, built to show that it links without them.
#include <cstddef>
#include <span>

#include "cli/frame/cli.hpp"

int main(int argc, char** argv) {
    return run_cli(std::span<char*>(argv, static_cast<std::size_t>(argc)));
}
