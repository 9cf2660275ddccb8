#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/userscript_run.h"

namespace dc::faults {

// How one run of the userscript ended, and what it cost.
struct Ending {
  int status = -1;       // exit status, -1 when a signal ended it
  int signal = 0;        // the signal that ended it, if any
  bool hung = false;     // still running at the deadline, then killed
  std::string out;       // standard output
  std::string err;       // standard error
  long peak_rss_kb = 0;  // the child's own peak resident set
  double seconds = 0;    // wall time
};

struct Limits {
  // A run still going after this long counts as hung and is killed: a safety net so that a
  // hang fails its test instead of the whole suite, not a measure of speed.
  std::chrono::seconds deadline{600};
  // Address space cap in bytes (0: none), a safety net for inputs that would take all memory.
  // Not applied in sanitizer builds, whose shadow memory needs terabytes of address space;
  // there the allocator is capped through ASAN_OPTIONS instead.
  size_t address_space = 0;
  // Where standard error goes instead of a file the test reads, such as /dev/full, where
  // every write fails.
  const char* err_to = nullptr;
};

// The userscript as the browser starts it: no arguments, exactly `environment` (plus the
// sanitizer settings of this process, so that a report in the child fails the test), no
// standard input, and the default action for SIGPIPE whatever this process has set, so that
// the run has to ignore it itself. `command`, when given, runs another program (the check tool)
// the same way: its path, then its arguments.
class Child {
 public:
  Child(const std::map<std::string, std::string>& environment, const std::string& scratch_dir,
        Limits limits = {}, std::vector<std::string> command = {DC_USERSCRIPT})
      : out_path_(scratch_dir + "/.child-out"),
        err_path_(scratch_dir + "/.child-err"),
        limits_(limits) {
    std::map<std::string, std::string> env = environment;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.emplace(name, value);
    }
#ifdef DC_SANITIZED
    if (limits.address_space != 0) {
      std::string& asan = env["ASAN_OPTIONS"];
      asan += std::string(asan.empty() ? "" : ":") + "allocator_may_return_null=1:" +
              "max_allocation_size_mb=" + std::to_string(limits.address_space >> 20);
    }
#endif
    std::vector<std::string> strings;
    for (const auto& [name, value] : env) strings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    start_ = std::chrono::steady_clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifndef DC_SANITIZED
      if (limits.address_space != 0) {
        rlimit cap{limits.address_space, limits.address_space};
        ::setrlimit(RLIMIT_AS, &cap);
      }
#endif
      int out = ::open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = ::open(limits.err_to != nullptr ? limits.err_to : err_path_.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int in = ::open("/dev/null", O_RDONLY);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) wait();
  }

  bool running() {
    if (pid_ <= 0 || done_) return false;
    reap(WNOHANG);
    return !done_;
  }

  // Waits for the end of the run, killing it at the deadline.
  Ending wait() {
    while (running()) {
      if (std::chrono::steady_clock::now() - start_ > limits_.deadline) {
        ::kill(pid_, SIGKILL);
        ending_.hung = true;
        reap(0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ending_.out = testing::slurp(out_path_);
    ending_.err = testing::slurp(err_path_);
    pid_ = -1;
    return ending_;
  }

 private:
  void reap(int options) {
    int wstatus = 0;
    rusage usage{};
    if (::wait4(pid_, &wstatus, options, &usage) != pid_) return;
    done_ = true;
    ending_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    ending_.peak_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(wstatus)) ending_.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) ending_.signal = WTERMSIG(wstatus);
  }

  std::string out_path_;
  std::string err_path_;
  Limits limits_;
  pid_t pid_ = -1;
  bool done_ = false;
  std::chrono::steady_clock::time_point start_;
  Ending ending_;
};

}  // namespace dc::faults
