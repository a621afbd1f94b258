/*
 * Runs the game as a chain of child processes on one data folder until the asked play time is
 * reached or something fails. For each life it draws a seed, a budget and a possible kill moment,
 * starts the child, waits for it or kills it, and adds up the frames from the progress file. Then
 * it judges the exit status and loads the saved game itself, while no child is running. The files
 * in the folder are the channel between the two sides, so their names and formats have to match
 * what SoakChild writes.
 */
#include "host/desktop/SoakParent.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/io/KeyValueStore.h"
#include "host/desktop/SoakChecks.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace kk::desktop {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Budgets, the target and the progress file all count frames, and this converts them to and from
// play time.
constexpr int64_t kFramesPerMinute = 60 * 60;
// The chance that a life gets a short random deadline; the others may run until kHungAfter.
constexpr double kKillChance = 0.6;
// A life that plays its whole budget ends long before this.
constexpr auto kHungAfter = std::chrono::minutes(30);

// status is the raw value from waitpid, to be read with the W macros. killed is set only when
// SIGKILL really was what ended the process.
struct Life {
    pid_t pid = -1;
    int status = 0;
    bool killed = false;
};

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("signal ") + ::strsignal(WTERMSIG(status)) +
               (WTERMSIG(status) == SIGABRT ? " (a sanitizer report?)" : "");
    return "status " + std::to_string(status);
}

// Starts the program with this process's environment and returns its pid, or -1 when it could not
// be started.
pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const SoakFolder& folder) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    // The pointers are taken once env is complete: a growing vector moves its strings, and short
    // ones carry their text inside themselves. The same goes for all and argv below.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the order they are added, so standard output is on the log before standard
    // error is made a copy of it. O_TRUNC means the log holds the latest life alone, which is why
    // a failing one is copied away.
    posix_spawn_file_actions_addopen(&actions, 1, folder.childLog().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // On failure the content of pid is not specified, so it is put back to -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the life to end by itself until `until`; then kills it.
void waitOrKill(Life& life, Clock::time_point until) {
    // WNOHANG lets the loop notice an early end within about 2 ms. Returning from here leaves
    // killed false.
    while (Clock::now() < until) {
        if (::waitpid(life.pid, &life.status, WNOHANG) == life.pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(life.pid, SIGKILL);
    ::waitpid(life.pid, &life.status, 0);
    // The life may end by itself between the last poll and the kill. Its pid stays reserved until
    // waitpid collects it, and the status then shows its own end, so it does not count as a kill.
    life.killed = WIFSIGNALED(life.status) && WTERMSIG(life.status) == SIGKILL;
}

// A missing or empty file gives 0, as when the life was killed before it finished a move.
int64_t framesPlayed(const SoakFolder& folder) {
    std::ifstream in(folder.progress());
    long long frames = 0;
    return in >> frames ? frames : 0;
}

// The fallback covers a life that stopped before it had a session and so left no note.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line.empty() ? "a problem (see its log)" : line;
}

// %g prints 2 hours as "2" and not "2.000000", for the command that repeats the soak.
std::string hoursText(double hours) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", hours);
    return text;
}

std::string storeProblems(const SoakFolder& folder) {
    engine::KeyValueStore disk(folder.data());
    if (disk.load() == engine::KeyValueStore::LoadResult::Recovered)
        return "the saved game did not load whole: " + disk.lastError();
    return StoreChecks::problems(disk);
}

// Keeps what a failing life leaves: its replay (the checkpoint when the
// life could not save its own), its log and the saved game it left.
void keepFailure(const SoakFolder& folder, uint32_t lifeSeed) {
    // The same name as failureName gives in the child, so its note and replay lie beside these
    // copies.
    const std::string base = folder.failures() + "/seed-" + std::to_string(lifeSeed);
    std::error_code ignored;
    fs::create_directories(folder.failures(), ignored);
    // A replay the life saved itself reaches up to the failure, so the checkpoint is used just
    // when there is none.
    if (!fs::exists(base + ".replay") && fs::exists(folder.checkpoint()))
        fs::copy_file(folder.checkpoint(), base + ".replay", ignored);
    fs::copy_file(folder.childLog(), base + ".log", fs::copy_options::overwrite_existing, ignored);
    // A copy left by an earlier run with this seed has to go first, or its files would stand in
    // the way of the new ones. Errors are ignored throughout so that the failure still gets
    // reported.
    fs::remove_all(base + ".data", ignored);
    fs::copy(folder.data(), base + ".data", fs::copy_options::recursive, ignored);
}

}  // namespace

SoakParent::Outcome SoakParent::run(const Config& config) {
    const SoakFolder& folder = config.folder;
    fs::create_directories(folder.data());
    fs::create_directories(folder.home());
    const std::string program =
        config.program.empty() ? fs::read_symlink("/proc/self/exe").string() : config.program;
    // Two hours make 2 * 60 * 3600 = 432000 frames; a fraction of a frame is dropped.
    const int64_t target = int64_t(config.hours * 60 * kFramesPerMinute);
    // One generator feeds all the draws below, and each round makes them in the same order, even
    // the kill moment of a life that will not be killed. Kill moments are in real time, though, so
    // a repeated run may cut a life at another frame.
    std::mt19937 random(config.seed);
    const auto started = Clock::now();

    Outcome outcome;
    while (outcome.framesPlayed < target && !outcome.failed) {
        const uint32_t lifeSeed = random();
        // Between 2 and 90 minutes of play, cut to what is left: with 5400 frames to go, a draw of
        // 7200 becomes 5400.
        const int64_t budget =
            std::min<int64_t>(target - outcome.framesPlayed,
                              std::uniform_int_distribution<int64_t>(
                                  2 * kFramesPerMinute, 90 * kFramesPerMinute)(random));
        const bool kill = std::bernoulli_distribution(kKillChance)(random);
        // The max keeps the bounds in order: a killWithinMs of 5 gives the range 20 to 20.
        const auto killAfter = std::chrono::milliseconds(
            std::uniform_int_distribution<int>(20, std::max(20, config.killWithinMs))(random));

        std::vector<std::string> args{"--soak-child",  folder.root,
                                      "--soak-frames", std::to_string(budget),
                                      "--seed",        std::to_string(lifeSeed)};
        // Tested before each life and not just the first, because a life killed before its first
        // save leaves the folder as fresh as it was.
        if (!fs::exists(engine::KeyValueStore(folder.data()).filePath()))
            args.insert(args.end(), config.freshStartArgs.begin(), config.freshStartArgs.end());
        std::error_code ignored;
        // Left in place, these would credit a life killed early with its predecessor's frames, or
        // keep a replay of the wrong session.
        fs::remove(folder.progress(), ignored);
        fs::remove(folder.checkpoint(), ignored);

        Life life;
        life.pid = spawn(program, args, folder);
        if (life.pid < 0) {
            outcome.failed = true;
            outcome.failure = "could not start " + program;
            break;
        }
        ++outcome.lives;
        waitOrKill(life, Clock::now() + (kill ? killAfter : kHungAfter));
        outcome.kills += life.killed;
        // Killed and failing lives count as well, up to their last finished move.
        outcome.framesPlayed += framesPlayed(folder);

        std::string problem;
        const std::string base = folder.failures() + "/seed-" + std::to_string(lifeSeed);
        if (!life.killed && WIFEXITED(life.status) && WEXITSTATUS(life.status) == SoakChild::kFound)
            problem = "the life found " + firstLine(base + ".txt");
        else if (!life.killed && !(WIFEXITED(life.status) && WEXITSTATUS(life.status) == 0))
            problem = kill || WIFEXITED(life.status)
                          ? "the life ended with " + describe(life.status)
                          : "the life hung and was killed";
        // Done after a kill too, since surviving one is what the saved game is being tested for. A
        // finding here is joined to what the exit status already said.
        if (const std::string found = storeProblems(folder); !found.empty())
            problem +=
                (problem.empty() ? "" : "; ") + found + (life.killed ? " (after a kill)" : "");
        if (!problem.empty()) {
            // Has to come before the message is built, which looks for the replay that this may
            // have copied from the checkpoint.
            keepFailure(folder, lifeSeed);
            outcome.failed = true;
            outcome.failure =
                "life " + std::to_string(outcome.lives) + " (seed " + std::to_string(lifeSeed) +
                "): " + problem + "\n  its log: " + base + ".log\n  its saved game: " + base +
                ".data\n" +
                (fs::exists(base + ".replay")
                     ? "  play it again: " + SoakChild::replayCommand(base + ".replay")
                     : std::string("  no replay: it ended before saving one")) +
                "\n  the whole soak again: " + program + " --soak " + hoursText(config.hours) +
                " --seed " + std::to_string(config.seed);
        }
        // A progress line after 25 lives, and one at the end whichever way the run stops.
        if (outcome.lives % 25 == 0 || outcome.failed || outcome.framesPlayed >= target) {
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            std::fprintf(stderr, "soak: %.2f of %.2f hours played in %.0f s, %d lives, %d kills\n",
                         double(outcome.framesPlayed) / (60.0 * kFramesPerMinute), config.hours,
                         seconds, outcome.lives, outcome.kills);
        }
    }
    if (outcome.failed) std::fprintf(stderr, "soak: FAILED in %s\n", outcome.failure.c_str());
    return outcome;
}

}  // namespace kk::desktop
