#pragma once
// Runs the pinfold binary as a player or a script would, with standard
// output and standard error kept apart, a deadline, and optionally as an
// unprivileged user (so tests of unreadable and unwritable places mean the
// same when the suite runs as root).
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pf::test {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;      // exit status, or -1 when it ended by a signal or the deadline
  int signal = 0;
  bool timedOut = false;
  std::string out, err;
  // Lines of standard error.
  std::vector<std::string> errLines() const {
    std::vector<std::string> v;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
};

struct RunHow {
  std::string stdoutTo;     // a path instead of capturing (e.g. "/dev/full")
  std::string cwd;
  bool unprivileged = false;  // drop to "nobody" first when running as root
  double deadline = 60;
};

class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "pinfold-hard-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    // Readable by the unprivileged user the tests may drop to.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  ~Scratch() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void spill(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The binary under test: the one built beside the tests, or another named
// by PINFOLD_BIN_UNDER_TEST (to show a test failing on an older build).
inline std::string pinfoldBinary() {
  if (const char* other = std::getenv("PINFOLD_BIN_UNDER_TEST")) return other;
  return PINFOLD_BIN;
}

// Drops to the "nobody" user when running as root; true when the process
// now runs without the superuser's right to write anywhere.
inline bool dropPrivileges() {
  if (geteuid() != 0) return true;
  const passwd* pw = getpwnam("nobody");
  uid_t uid = pw ? pw->pw_uid : 65534;
  gid_t gid = pw ? pw->pw_gid : 65534;
  return setgid(gid) == 0 && setuid(uid) == 0;
}

inline Ran runPinfold(const std::vector<std::string>& args, const RunHow& how = {}) {
  Scratch io;
  const std::string outFile = io.file("stdout"), errFile = io.file("stderr");
  pid_t pid = fork();
  if (pid == 0) {
    int out = how.stdoutTo.empty() ? ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)
                                   : ::open(how.stdoutTo.c_str(), O_WRONLY);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (!how.cwd.empty() && chdir(how.cwd.c_str()) != 0) _exit(126);
    if (how.unprivileged && !dropPrivileges()) _exit(125);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string bin = pinfoldBinary();
    std::vector<std::string> copy = args;
    std::vector<char*> argv{bin.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  Ran r;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(how.deadline);
  int st = 0;
  for (;;) {
    pid_t w = waitpid(pid, &st, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(st) && !r.timedOut) r.status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  return r;
}

}  // namespace pf::test
