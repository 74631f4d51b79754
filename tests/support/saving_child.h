#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

// The crash tests' saving program (tests/helpers/save_loop), run as a child process that is
// killed in the middle of its saves. It reports each committed save with one byte on a pipe.
namespace qv::test {

class SavingChild {
  public:
    // Starts `save_loop <arguments...>`; Started() is false when it could not be.
    explicit SavingChild(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        std::vector<char*> argv{const_cast<char*>(QUORVANT_SAVE_LOOP_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            ::execv(QUORVANT_SAVE_LOOP_PATH, argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        committed_ = pipeEnds[0];
    }
    ~SavingChild() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (committed_ >= 0) {
            ::close(committed_);
        }
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;

    bool Started() const { return pid_ > 0 && committed_ >= 0; }

    // Waits for `count` more committed saves; false when the program ended first.
    bool WaitForSaves(int count) {
        for (int i = 0; i < count; ++i) {
            char version = 0;
            if (::read(committed_, &version, 1) != 1) {
                return false;
            }
        }
        return true;
    }

    // Kills the program wherever it is; true when it was still running, so the kill cut it.
    bool Kill() {
        int status = 0;
        const bool cut = ::kill(pid_, SIGKILL) == 0 && ::waitpid(pid_, &status, 0) == pid_ &&
                         WIFSIGNALED(status);
        reaped_ = true;
        return cut;
    }

    // Kills the program after one to three committed saves and a pause of up to `maxPauseUs`
    // (about a save's length), so the kill falls anywhere in the save that follows. False when
    // the program ended on its own.
    bool KillSomewhereInASave(std::mt19937& random, int maxPauseUs) {
        const int saves = std::uniform_int_distribution<int>(1, 3)(random);
        if (!WaitForSaves(saves)) {
            return false;
        }
        ::usleep(
            static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxPauseUs)(random)));
        return Kill();
    }

  private:
    pid_t pid_ = -1;
    int committed_ = -1;
    bool reaped_ = false;
};

// Starts the saving program `rounds` times and kills it somewhere in a save each time. After
// each kill `versionLeft` opens what was saved, checks it and says which of the two versions it
// holds (nothing: neither, a mix). Each version must be left by some kill, so that the kills
// fell at different points of a save.
template <typename VersionLeft>
void KillWhileSaving(const std::vector<std::string>& arguments, int rounds, int maxPauseUs,
                     VersionLeft versionLeft) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int seen[2] = {0, 0};
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SavingChild child(arguments);
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillSomewhereInASave(random, maxPauseUs))
            << "the saving program ended on its own";
        const std::optional<int> version = versionLeft();
        ASSERT_TRUE(version == 0 || version == 1) << "neither version was left whole";
        ++seen[*version];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace qv::test
