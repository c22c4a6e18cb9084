// Whole-file render of a long stereo file through qimhost and the Qim.vst3 module, as a speed ratio against
// sox's own low-pass on the same file in the same run. Each iteration times both programs back to back,
// so drifts of the machine hit both alike. A ratio above 1 means qimhost is faster than sox.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kSeconds = "120";  // of 48 kHz stereo noise, 32-bit float

std::filesystem::path gDir;

std::filesystem::path inputFile() { return gDir / "long-in.wav"; }

// Runs a program with its output silenced; answers its wall time in seconds, or a negative value on failure.
double runTimed(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const auto& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> soxLowPass()
{
    return {SOX, inputFile().string(), (gDir / "sox-out.wav").string(), "lowpass", "1000"};
}

std::vector<std::string> qimhostLowPass(int bits)
{
    return {QIMHOST, "render", QIM_VST3_BUNDLE, inputFile().string(), (gDir / "qimhost-out.wav").string(),
            "--param", "Type=1", "--param", "Cutoff=1000", "--bits", std::to_string(bits)};
}

std::map<int, double> gRatio;

void BM_RenderLongFile(benchmark::State& state, int bits)
{
    double sox = 0;
    double host = 0;
    for (auto _ : state) {
        const double soxSeconds = runTimed(soxLowPass());
        const double hostSeconds = runTimed(qimhostLowPass(bits));
        if (soxSeconds < 0 || hostSeconds < 0) {
            state.SkipWithError("sox or qimhost failed");
            return;
        }
        state.SetIterationTime(hostSeconds);
        sox += soxSeconds;
        host += hostSeconds;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["sox_ms"] = 1000 * sox / n;
    state.counters["qimhost_ms"] = 1000 * host / n;
    state.counters["x_sox_speed"] = sox / host;
    gRatio[bits] = sox / host;
}

BENCHMARK_CAPTURE(BM_RenderLongFile, bits32, 32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_RenderLongFile, bits64, 64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    char pattern[] = "/tmp/qim-render-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("render_bench: mkdtemp");
        return 1;
    }
    gDir = pattern;
    const std::vector<std::string> generate = {SOX,  "-n", "-r", "48000", "-c", "2", "-e", "floating-point", "-b", "32",
                                               inputFile().string(), "synth", kSeconds, "whitenoise", "gain", "-6"};
    if (runTimed(generate) < 0) {
        std::fprintf(stderr, "render_bench: cannot generate %s with %s\n", inputFile().c_str(), SOX);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(gDir);

    std::printf("\n%s s of 48 kHz stereo float, low-pass at 1000 Hz; speed relative to sox (above 1 is faster):\n",
                kSeconds);
    for (const auto& [bits, ratio] : gRatio)
        std::printf("  qimhost %d-bit processing: %.2fx sox's speed\n", bits, ratio);
    return 0;
}
