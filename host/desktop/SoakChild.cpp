/*
 * Plays one life of the game on a run's folder and turns what it finds into an exit status. The
 * store on disk is checked first, then a host is set up with a frame hook and a script, and
 * host.run drives the game. The script alternates a random move with a round of checks, and ends
 * at the first problem with a replay and a note written. The seen counters tie these together: the
 * player and a boss-win listener raise them, and the value watch receives them with the store.
 * After the host returns, the store is loaded from disk again and checked once more.
 */
#include "host/desktop/SoakChild.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/SoakChecks.h"
#include "host/desktop/SoakGrowth.h"
#include "host/desktop/SoakPlayer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// Clang reports its sanitizers through __has_feature. The test is nested because a compiler
// without __has_feature could not parse the call, even behind a defined() on the same line.
#define KK_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro. Both definitions have the same value, so a
// compiler that satisfies both tests sees no conflict.
#define KK_SOAK_SANITIZED 1
#endif
#ifdef KK_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace kk::desktop {

namespace {

// The spacing in frames of the growth samples. SoakGrowth stays silent below 12 samples, so a
// field has to last through about eleven of these spans before a rise can be reported.
constexpr int64_t kFramesPerSample = 60 * 60;
// Checkpoints fall after moves 0, 64, 128 and so on, so the one a killed life leaves may lack its
// latest moves.
constexpr int kMovesPerCheckpoint = 64;
// Nobody answers here: a code typed into the review panel fails at once
// instead of reaching a real promo server.
constexpr const char* kNoPromoServer = "127.0.0.1:9";

// The shared pictures and every other file of the desktop stay in the
// run's folder, away from the player's own.
void keepTheDesktopInside(const SoakFolder& folder) {
    // The last argument of 1 makes setenv replace values inherited from the parent. This has to
    // happen before the host and the game exist, so that whatever reads these variables later gets
    // the run's folder.
    std::filesystem::create_directories(folder.home());
    ::setenv("HOME", folder.home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder.home() + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder.home() + "/.local/share").c_str(), 1);
    ::setenv("KK_PROMO_SERVER_HOST", kNoPromoServer, 1);
}

// The frames this life has played, for the parent to add up after a kill.
class ProgressFile {
public:
    // O_TRUNC drops an earlier life's count, and O_CLOEXEC keeps the descriptor out of programs
    // started from here. When open fails, fd_ is -1 and both write and the destructor pass over
    // it.
    explicit ProgressFile(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    ~ProgressFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Rewrites the same 21 bytes at offset 0, so the file holds one number and no old digits trail
    // behind it: 3600 becomes 00000000000000003600. What pwrite has handed to the kernel outlives
    // a SIGKILL of this process, so nothing needs flushing for the parent to read it.
    void write(int64_t frames) {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%020" PRId64 "\n", frames);
        if (fd_ >= 0 && ::pwrite(fd_, line, size_t(n), 0) != n) std::perror("soak: progress");
    }

private:
    int fd_;
};

#ifdef KK_SOAK_SANITIZED
// Where a sanitizer's report can still save the session that led to it.
const GameSession* g_dyingSession = nullptr;
std::string g_dyingReplay;

// The sanitizer runtime calls this without arguments, hence the globals. The replay goes to the
// failure's own path, where the parent finds it and then leaves the older checkpoint alone.
void saveOnSanitizerDeath() {
    if (!g_dyingSession) return;
    std::string error;
    if (g_dyingSession->saveReplay(g_dyingReplay, error))
        std::fprintf(stderr, "soak: the sanitizer's session is saved; play it again with\n  %s\n",
                     SoakChild::replayCommand(g_dyingReplay).c_str());
}
#endif

// SoakParent builds the same seed-N name to find the note and the replay, so the two must change
// together.
std::string failureName(uint32_t seed) { return "seed-" + std::to_string(seed); }

// The parent quotes the first line of a failure's note in its report, so the text has to open with
// the problem.
void writeNote(const std::string& path, const std::string& text) {
    std::ofstream(path) << text << "\n";
}

}  // namespace

std::string SoakChild::replayCommand(const std::string& replay) {
    std::error_code error;
    // The error_code form does not throw, which matters because the death callback comes through
    // here too. If the link cannot be read, a bare program name stands in for the path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::string("kubikatana") : program.string()) + " --replay " + replay +
           " --simulate";
}

int SoakChild::run(const Config& config, const SoakGame& game) {
    const SoakFolder& folder = config.folder;
    // The replay and the note are written straight into this folder when a check fails, so it has
    // to exist before play starts.
    std::filesystem::create_directories(folder.failures());
    keepTheDesktopInside(folder);
    const std::string name = failureName(config.seed);
    const std::string replayPath = folder.failures() + "/" + name + ".replay";

    // Loaded before the host is built, so it shows what the previous life left. The same object is
    // later handed to the ValueWatch as its starting point.
    engine::KeyValueStore found(folder.data());
    if (found.load() == engine::KeyValueStore::LoadResult::Recovered) {
        std::fprintf(stderr, "soak: the saved game did not load whole: %s\n",
                     found.lastError().c_str());
        // No session exists yet, so neither replay nor note is written; the parent then falls back
        // to pointing at the log.
        return kFound;
    }
    if (const std::string problems = StoreChecks::problems(found); !problems.empty()) {
        std::fprintf(stderr, "soak: the saved game found at the start is not whole: %s\n",
                     problems.c_str());
        return kFound;
    }

    DesktopOptions options;
    options.simulate = true;
    options.dataDir = folder.data();
    // The same seed also goes to the SoakPlayer, so the host and the random moves of a life both
    // follow from one number.
    options.seed = config.seed;
    DesktopHost host(options);
    if (game.beforeLaunch) host.setBeforeLaunch(game.beforeLaunch);

    // Captured by reference in the listener and the script, so it is declared outside both and
    // outlives host.run.
    ValueWatch::Seen seen;
    // The game's scene restarts drop the listeners of its events, this one
    // too: it is put back whenever its callback has gone.
    std::weak_ptr<void> listening;
    // The callback holds the only lasting reference to the token, and the weak pointer merely
    // watches it. When the dispatcher destroys the callback the token dies with it, and the next
    // call adds a new listener. Without the expired test a listener would be added at each frame
    // hook, and one win would be counted many times.
    auto listenForWins = [&seen, &listening] {
        if (!listening.expired()) return;
        auto token = std::make_shared<int>(0);
        listening = token;
        engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
            events::boss_win, [&seen, token](engine::EventCustom*) { ++seen.bossWins; });
    };
    host.setFrameHook([&](float seconds) {
        if (game.frameHook) game.frameHook(seconds);
        listenForWins();
    });

    // The script returns nothing, so fail leaves its verdict here for run to read after the host
    // is done.
    int status = 0;
    int64_t movesPlayed = 0;
    bool quit = false;
    host.setScript([&](GameSession& session) {
#ifdef KK_SOAK_SANITIZED
        g_dyingSession = &session;
        g_dyingReplay = replayPath;
        __sanitizer_set_death_callback(saveOnSanitizerDeath);
#endif
        // Tries the replay first, because the last line of the note depends on it: the command to
        // play it again, or the reason it could not be saved. It does not stop the script by
        // itself; the caller returns right after it.
        auto fail = [&](const std::string& problem) {
            std::string error;
            const bool saved = session.saveReplay(replayPath, error);
            const std::string note = "frame " + std::to_string(session.frame()) + ": " + problem +
                                     "\nseed " + std::to_string(config.seed) + "\n" +
                                     (saved ? replayCommand(replayPath) : error);
            writeNote(folder.failures() + "/" + name + ".txt", note);
            std::fprintf(stderr, "soak: %s\n", note.c_str());
            status = kFound;
        };

        ProgressFile progress(folder.progress());
        ValueWatch watch(found);
        SoakGrowth growth;
        SoakPlayer player(config.seed);
        const engine::Scene* field = nullptr;
        int64_t nextSample = 0;
        engine::Director* director = engine::Director::getInstance();
        // The budget is looked at between moves, so the last move may run past config.frames.
        for (int moves = 0; session.frame() < config.frames && !director->isEndRequested();
             ++moves) {
            player.playOneMove(session, seen);
            ++movesPlayed;
            // Written before the checks, so the frames of a move that fails them still reach the
            // parent's total.
            progress.write(session.frame());
            const engine::KeyValueStore& store = engine::KeyValueStore::shared();
            std::string problems = StoreChecks::problems(store) + watch.observe(store, seen);
            // A different running scene counts as a new field. field starts as null, so the first
            // scene restarts the growth record as well.
            if (director->getRunningScene() != field) {
                field = director->getRunningScene();
                growth.restart();
            }
            growth.note(SoakGrowth::takeSample());
            if (session.frame() >= nextSample) {
                // Counted from the present frame, not from the old mark, so a long move that
                // overshoots causes one sample and not several: a sample at frame 5000 puts the
                // next at 8600 or later.
                nextSample = session.frame() + kFramesPerSample;
                growth.endMinute();
                problems += growth.steadyRises();
            }
            if (!problems.empty()) return fail(problems);
            // Reached only when the move passed its checks. A checkpoint that cannot be saved is
            // reported and play goes on.
            if (moves % kMovesPerCheckpoint == 0) {
                std::string error;
                if (!session.saveReplay(folder.checkpoint(), error))
                    std::fprintf(stderr, "soak: %s\n", error.c_str());
            }
        }
        quit = director->isEndRequested();
    });
    std::unique_ptr<engine::Application> app = game.makeApp();
    const int code = host.run(*app);
#ifdef KK_SOAK_SANITIZED
    // The death callback stays registered, so clearing the pointer turns it into a no-op for a
    // report that comes after the run.
    g_dyingSession = nullptr;
#endif
    if (status != 0) return status;
    std::fprintf(stderr, "soak: this life made %lld moves, won %d boss battles, paid %d packs%s\n",
                 static_cast<long long>(movesPlayed), seen.bossWins, seen.packPayments,
                 quit ? "; the game quit" : "");
    // The store the life leaves behind must load and be whole as well.
    engine::KeyValueStore left(folder.data());
    // A fresh store reads the files back, where the checks during play looked at the shared store
    // in memory.
    if (left.load() == engine::KeyValueStore::LoadResult::Recovered ||
        !StoreChecks::problems(left).empty()) {
        std::fprintf(stderr, "soak: the saved game this life left is damaged: %s%s\n",
                     left.lastError().c_str(), StoreChecks::problems(left).c_str());
        return kFound;
    }
    // Other codes of the host are folded into 1, so none of them can be mistaken for kFound.
    return code == 0 ? 0 : 1;
}

}  // namespace kk::desktop
