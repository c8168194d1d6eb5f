// libFuzzer's own paths made absolute before the first input: the targets work in a
// scratch folder of their own, while libFuzzer reads and writes its corpus folders and crash
// files by the names on its command line, which are relative to where it was started.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view path_flags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                           "-features_dir=", "-merge_control_file="};

std::string absolute(std::string_view path) {
    std::string made = std::filesystem::absolute(std::string(path)).string();
    if (path.ends_with('/') && !made.ends_with('/'))
        made += '/';  // a prefix stays a prefix
    return made;
}

std::string with_absolute_path(std::string_view arg) {
    if (!arg.starts_with('-'))
        return absolute(arg);
    for (std::string_view flag : path_flags) {
        if (arg.starts_with(flag))
            return std::string(flag) + absolute(arg.substr(flag.size()));
    }
    return std::string(arg);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    args.emplace_back((*argv)[0]);
    bool prefix_given = false;
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        prefix_given = prefix_given || arg.starts_with("-artifact_prefix=");
        args.push_back(with_absolute_path(arg));
    }
    // Crash files go where libFuzzer was started, as they would without the scratch folder.
    if (!prefix_given)
        args.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}
