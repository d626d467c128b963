// Stands in for libFuzzer's main: feeds every file of the folders given, once, to the fuzz entry, so the
// normal (sanitized) test build checks the committed corpus.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    int files = 0;
    for (int arg = 1; arg < argc; ++arg) {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(argv[arg])) {
            if (entry.is_regular_file())
                paths.push_back(entry.path());
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream file(path, std::ios::binary);
            const std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(file), {} };
            std::printf("%s\n", path.filename().c_str());
            // A copy of its own, so ASan sees any read past the input's end.
            const auto input = std::make_unique<std::uint8_t[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), input.get());
            LLVMFuzzerTestOneInput(input.get(), bytes.size());
            ++files;
        }
    }
    std::printf("%d inputs\n", files);
    // A folder without inputs is a mistake in the registration, not a pass.
    return files > 0 ? 0 : 1;
}
