#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace dc::testing {

struct RunResult {
  int status = -1;   // exit status, or -1 when killed by a signal
  int signal = 0;    // the signal that ended it, if any
  std::string fifo;  // bytes received on the FIFO
  std::string out;   // standard output
  std::string err;   // standard error
  std::chrono::milliseconds elapsed{0};
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `program` the way the browser does: no arguments (unless given), exactly
// `environment`, standard output and error captured. When `fifo_path` names a named pipe, it
// is read while the program runs, like the browser's reader; a plain file is read back
// afterwards.
inline RunResult run_program(const std::string& program,
                             const std::map<std::string, std::string>& environment,
                             const std::string& scratch_dir,
                             const std::optional<std::string>& fifo_path = std::nullopt,
                             const std::vector<std::string>& arguments = {}) {
  RunResult result;
  std::string out_path = scratch_dir + "/.stdout";
  std::string err_path = scratch_dir + "/.stderr";
  int reader = -1;
  struct stat st {};
  bool named_pipe = fifo_path && ::stat(fifo_path->c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  if (named_pipe) reader = ::open(fifo_path->c_str(), O_RDONLY | O_NONBLOCK);

  std::vector<std::string> env_strings;
  for (const auto& [k, v] : environment) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::dup2(in, 0);
    if (reader >= 0) ::close(reader);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int wstatus = 0;
  char buffer[65536];
  for (;;) {
    if (reader >= 0) {
      pollfd p{reader, POLLIN, 0};
      ::poll(&p, 1, 20);
      ssize_t n;
      while ((n = ::read(reader, buffer, sizeof buffer)) > 0) result.fifo.append(buffer, n);
    } else {
      ::usleep(2000);
    }
    if (::waitpid(pid, &wstatus, WNOHANG) == pid) break;
  }
  result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  if (reader >= 0) {
    ssize_t n;
    while ((n = ::read(reader, buffer, sizeof buffer)) > 0) result.fifo.append(buffer, n);
    ::close(reader);
  } else if (fifo_path) {
    result.fifo = slurp(*fifo_path);
  }
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  result.out = slurp(out_path);
  result.err = slurp(err_path);
  return result;
}

}  // namespace dc::testing
