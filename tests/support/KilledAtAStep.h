#pragma once
// For tests of what a crash in the middle of a write leaves: the work run in a child process
// that is killed (SIGKILL, as a power cut or the system stops it) at one of its steps.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace quorl::test {

// Runs `work` in a child process that is killed at its step `killAt` (counted from 1; 0: never);
// `setStepHook` is given what the work's every step calls. The number of steps the child passed
// (`killAt` when it was killed; -1 when no child could be made).
inline int RunInChildKilledAtStep(const std::function<void(std::function<void()>)>& setStepHook,
                                  const std::function<bool()>& work, int killAt)
{
    int pipes[2];
    if (::pipe(pipes) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipes[0]);
        int steps = 0;
        setStepHook([&] {
            if (++steps == killAt)
                ::kill(::getpid(), SIGKILL);
        });
        const bool done = work();
        (void)!::write(pipes[1], &steps, sizeof steps);
        ::_exit(done ? 0 : 1);
    }
    ::close(pipes[1]);
    int steps = 0;
    const bool told = ::read(pipes[0], &steps, sizeof steps) == sizeof steps;
    ::close(pipes[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (killAt > 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << killAt;
        return killAt;
    }
    EXPECT_TRUE(told && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return steps;
}

// Runs `work` in a child process that is killed (SIGKILL) at the first of its steps at which
// `killWhen` holds; `setStepHook` is given what the work's every step calls. True when the
// child was killed so.
inline bool RunInChildKilledWhen(const std::function<void(std::function<void()>)>& setStepHook,
                                 const std::function<void()>& work, const std::function<bool()>& killWhen)
{
    const pid_t child = ::fork();
    if (child == 0) {
        setStepHook([&] {
            if (killWhen())
                ::kill(::getpid(), SIGKILL);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace quorl::test
