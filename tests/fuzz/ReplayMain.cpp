// Stands in for libFuzzer in the ordinary test build: runs the target named
// first on the command line once for every file named after it (or lying
// in a folder named there) and prints how long each took. A crash, a sanitizer report or a
// failed oracle ends the process; so does an input that runs longer than
// the hang guard, which would otherwise stall the suite.
#include "ReplayTargets.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

namespace {

constexpr auto kHangGuard = std::chrono::seconds(20);

// Aborts the process when one input runs past the hang guard.
class HangGuard {
public:
    HangGuard()
        : m_thread([this] { watch(); })
    {
    }

    ~HangGuard()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void begin(const std::string& input)
    {
        std::lock_guard lock(m_mutex);
        m_input = input;
        m_running = true;
        ++m_generation;
        m_changed.notify_all();
    }

    void end()
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (!m_running) {
                m_changed.wait(lock);
                continue;
            }
            const unsigned long generation = m_generation;
            if (!m_changed.wait_for(lock, kHangGuard, [&] { return m_stopping || m_generation != generation || !m_running; })) {
                std::fprintf(stderr, "==replay== %s ran longer than %lld s\n", m_input.c_str(),
                             static_cast<long long>(kHangGuard.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_input;
    unsigned long m_generation = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

const tavlo::fuzz::ReplayTarget* targetNamed(std::string_view name)
{
    for (size_t i = 0; i < tavlo::fuzz::kReplayTargetCount; ++i) {
        if (name == tavlo::fuzz::kReplayTargets[i].name)
            return &tavlo::fuzz::kReplayTargets[i];
    }
    return nullptr;
}

std::vector<std::filesystem::path> inputsNamedBy(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        if (std::filesystem::is_directory(named)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(named)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.push_back(named);
        }
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    const tavlo::fuzz::ReplayTarget* target = argc > 1 ? targetNamed(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "usage: %s <target> <input file or folder>...: no such target\n", argv[0]);
        return 2;
    }
    const std::vector<std::filesystem::path> inputs = inputsNamedBy(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s <target> <input file or folder>...: no inputs found\n", argv[0]);
        return 2;
    }
    if (target->initialize)
        target->initialize(&argc, &argv);

    HangGuard guard;
    for (const std::filesystem::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "==replay== cannot read %s\n", input.c_str());
            return 2;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A copy of exactly the input's size, so that reading past its end
        // is caught as libFuzzer's would be.
        auto* data = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
        std::copy(bytes.begin(), bytes.end(), data);

        // The name first, so that a crash names its input.
        std::printf("%s (%zu bytes): ", input.c_str(), bytes.size());
        std::fflush(stdout);
        guard.begin(input.string());
        const auto start = std::chrono::steady_clock::now();
        target->testOneInput(data, bytes.size());
        const auto elapsed = std::chrono::steady_clock::now() - start;
        guard.end();
        std::free(data);

        std::printf("%.1f ms\n", std::chrono::duration<double, std::milli>(elapsed).count());
        std::fflush(stdout);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
